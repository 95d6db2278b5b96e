/*
 * Gives Bullet a sphere sized from a stored radius and the object's scale, and reports a newly set
 * radius through ShapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<SphereCollider>("SphereCollider");
}

void SphereCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5. The floor keeps a zero radius or scale from making
    // an empty shape.
    return std::make_unique<btSphereShape>(std::max(1e-3f, std::abs(radius_) * std::max({s.x, s.y, s.z})));
}

}  // namespace platform
