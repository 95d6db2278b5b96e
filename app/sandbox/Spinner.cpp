/*
 * Adds a small rotation each frame, scaled by the frame time so that the speed does not depend on
 * the frame rate.
 */
#include "app/sandbox/Spinner.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre::sandbox {
namespace {
const auto registered = platform::ComponentType<Spinner>("Spinner").Method("Reverse", &Spinner::Reverse);
}

void Spinner::Reflect(platform::FieldVisitor& v) { v.Field("degreesPerSecond", degreesPerSecond); }

void Spinner::Update() {
    const float dt = world().time().deltaTime();
    transform().localRotation(transform().localRotation() * platform::Euler(degreesPerSecond * dt));
    // Signed and not wrapped: 5 seconds at 90 gives 450, and Reverse makes it count back.
    turned += degreesPerSecond.y * dt;
}

}  // namespace gyre::sandbox
