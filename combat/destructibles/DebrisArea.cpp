#include "combat/destructibles/DebrisArea.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<DebrisArea>("DebrisArea").Method("GC", &DebrisArea::GC);
}

void DebrisArea::Reflect(platform::FieldVisitor& v) { v.Field("tick", tick); }

void DebrisArea::Update() {
    tickTimer += world().time().deltaTime();
    if (tickTimer > tick) {
        GC();
        tickTimer = 0;
    }
}

void DebrisArea::GC() {
    const auto& children = transform().children();
    if (children.empty()) return;
    const int pick = world().random().Range(0, static_cast<int>(children.size()));
    platform::SceneObject& piece = children[static_cast<std::size_t>(pick)]->object();
    // A piece already on its way out would be picked again and again; it is at rest for good.
    if (piece.IsDestroying()) return;
    const platform::Rigidbody* body = piece.Get<platform::Rigidbody>();
    if (body && body->IsSleeping()) world().Destroy(piece);
}

}  // namespace gyre
