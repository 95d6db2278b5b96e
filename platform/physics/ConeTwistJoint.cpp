/*
 * Builds a Bullet cone-twist constraint with two swing limits and a twist limit, kept in degrees.
 * Each setter reports through Changed in the base class, and the limits reach Bullet when
 * MakeConstraint runs.
 */
#include "platform/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<ConeTwistJoint>("ConeTwistJoint");
}

void ConeTwistJoint::swing1Limit(float degrees) {
    swing1Limit_ = degrees;
    Changed();
}

void ConeTwistJoint::swing2Limit(float degrees) {
    swing2Limit_ = degrees;
    Changed();
}

void ConeTwistJoint::twistLimit(float degrees) {
    twistLimit_ = degrees;
    Changed();
}

void ConeTwistJoint::Reflect(FieldVisitor& v) {
    Joint::Reflect(v);
    v.Field("swing1Limit", swing1Limit_);
    v.Field("swing2Limit", swing2Limit_);
    v.Field("twistLimit", twistLimit_);
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
    // Bullet twists this constraint about the frame's x axis, where WorldFrame puts `axis`, so the
    // frames need no turn.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet takes radians: 45 degrees becomes about 0.785.
    cone->setLimit(swing1Limit_ * kDeg2Rad, swing2Limit_ * kDeg2Rad, twistLimit_ * kDeg2Rad);
    return cone;
}

}  // namespace platform
