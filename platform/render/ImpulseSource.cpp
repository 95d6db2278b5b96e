/*
 * Turns one call into a camera shake by passing the component's reflected settings, with the
 * amplitude scaled by a force, to the world's VirtualCameraBrain service.
 */
#include "platform/render/ImpulseSource.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/VirtualCameraBrain.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// GenerateImpulse is overloaded, so the cast picks the version without arguments, which shakes
// with a force of 1.
const auto registered = ComponentType<ImpulseSource>("ImpulseSource")
                            .Method("GenerateImpulse", static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse));

}  // namespace

void ImpulseSource::Reflect(FieldVisitor& v) {
    v.Field("amplitude", amplitude);
    v.Field("frequency", frequency);
    v.Field("duration", duration);
}

void ImpulseSource::GenerateImpulse(float force) {
    world().Service<VirtualCameraBrain>().AddImpulse(amplitude * force, frequency, duration);
}

}  // namespace platform
