/*
 * Keeps a line's points and look, reads them from content, and lists the line in the world's
 * RenderScene between activation and deactivation.
 */
#include "platform/render/LineRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<LineRenderer>("LineRenderer");

}  // namespace

void LineRenderer::Reflect(FieldVisitor& v) {
    v.Field("positions", positions);
    v.Field("loop", loop);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("color", color);
    v.Field("additive", additive);
}

// An index outside the list is ignored rather than growing it, so set positionCount(count) first.
void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vec3{0, 0, 0};
}

// The index is not checked here, unlike in GetPosition: callers must keep it below
// positionCount(). With useWorldSpace off, the result follows the object's current transform.
Vec3 LineRenderer::WorldPoint(std::size_t index) const {
    return useWorldSpace ? positions[index] : transform().TransformPoint(positions[index]);
}

void LineRenderer::OnActivate() { RenderScene::Add(world().Service<RenderScene>().lines, this); }
void LineRenderer::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().lines, this); }

}  // namespace platform
