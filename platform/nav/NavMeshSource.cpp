/*
 * Joins a source to the world's navigation mesh while it is active, and marks that mesh out of
 * date when `walkable` is set.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/World.h"

namespace platform {
namespace {
const auto registered = ComponentType<NavMeshSource>("NavMeshSource");
}

void NavMeshSource::walkable(bool value) {
    walkable_ = value;
    // Before the source has joined there is no mesh to mark.
    if (navMesh_) navMesh_->dirty_ = true;
}

void NavMeshSource::Reflect(FieldVisitor& v) { v.Field("walkable", walkable_); }

void NavMeshSource::OnActivate() { world().Service<NavMesh>().Join(*this); }

void NavMeshSource::OnDeactivate() {
    if (navMesh_) navMesh_->Leave(*this);
}

}  // namespace platform
