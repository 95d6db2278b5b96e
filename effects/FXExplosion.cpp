#include "effects/FXExplosion.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ImpulseSource.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXExplosion>("FXExplosion").Method("Explode", &FXExplosion::Explode);
}

void FXExplosion::Start() {
    begun_ = true;
    if (explodeOnStart) Explode();
}

void FXExplosion::OnActivate() {
    // A pooled blast taken again goes off where it is put, as a new one would at its start.
    if (begun_ && explodeOnStart && platform::Pool::Pooled(object())) Explode();
}

void FXExplosion::Explode() {
    const platform::Vec3 centre = transform().TransformPoint(offset);
    const unsigned mask = layerMask.empty() ? platform::Layers::kAllLayers : platform::Layers::Mask(layerMask);
    world().Service<platform::PhysicsWorld>().OverlapSphere(centre, radius, hits_, mask);
    for (platform::Collider* collider : hits_) {
        // Each collider in range pushes its body once, with a strength of its own.
        if (platform::Rigidbody* body = collider->attachedRigidbody()) {
            body->AddExplosionForce(world().random().Range(forceRange.min, forceRange.max), centre, radius, upward);
        }
    }
    hits_.clear();
    if (enableCameraImpulse) {
        if (platform::ImpulseSource* impulse = Get<platform::ImpulseSource>()) impulse->GenerateImpulse();
    }
}

void FXExplosion::Reflect(platform::FieldVisitor& v) {
    v.Field("layerMask", layerMask);
    v.Field("explodeOnStart", explodeOnStart);
    v.Field("offset", offset);
    v.Field("radius", radius);
    v.Field("forceRange", forceRange);
    v.Field("upward", upward);
    v.Field("enableCameraImpulse", enableCameraImpulse);
}

}  // namespace gyre
