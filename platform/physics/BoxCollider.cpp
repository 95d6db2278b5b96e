/*
 * Gives a collider the form of a Bullet box, built from its size and the scale passed in.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<BoxCollider>("BoxCollider");
}

void BoxCollider::size(Vec3 value) {
    size_ = value;
    ShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3, the sign dropped for mirrored
    // objects. A flat side is kept at 0.001.
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3{1e-3f});
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace platform
