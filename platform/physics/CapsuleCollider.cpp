/*
 * Makes a Bullet capsule from a radius, a whole length and an axis, sized for the object's scale.
 * The setters store values as given and mark the shape changed; negative or tiny sizes are dealt
 * with in MakeShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<CapsuleCollider>("CapsuleCollider");
}

void CapsuleCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(CapsuleDirection value) {
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction_);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    // The radius follows the larger scale across the axis. With radius 0.5, height 2, direction Y
    // and scale (1, 2, 3), `across` is 3, the radius 1.5 and the straight part 2 * 2 - 3 = 1.
    const float radius = std::max(1e-3f, std::abs(radius_) * across);
    // A capsule shorter than its two caps is a sphere.
    const float straight = std::max(0.0f, std::abs(height_) * s[axis] - 2 * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace platform
