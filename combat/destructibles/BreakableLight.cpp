#include "combat/destructibles/BreakableLight.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<BreakableLight>("BreakableLight");
}

void BreakableLight::Reflect(platform::FieldVisitor&) {}

void BreakableLight::Start() { rb = Get<platform::Rigidbody>(); }

void BreakableLight::Update() {
    // A light without a body of its own cannot be broken loose, so it stays.
    if (!rb || rb->isKinematic()) return;
    world().Destroy(object());
}

}  // namespace gyre
