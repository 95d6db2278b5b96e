/*
 * Builds a Bullet hinge from the joint frames, with limits only when they are switched on. Setters
 * report through the base class's Changed.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<HingeJoint>("HingeJoint");
}

void HingeJoint::useLimits(bool value) {
    useLimits_ = value;
    Changed();
}

void HingeJoint::limits(Range degrees) {
    limits_ = degrees;
    Changed();
}

void HingeJoint::Reflect(FieldVisitor& v) {
    Joint::Reflect(v);
    v.Field("useLimits", useLimits_);
    v.Field("limits", limits_);
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    // Bullet turns a hinge about the frame's z axis; ours is x.
    const btTransform xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // The quarter turn about y carries z onto x. Multiplied on the right, it acts inside each
    // joint frame, so the hinge's z lies along our `axis`.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * xToZ, frameB * xToZ);
    // Without this call the hinge turns freely; -90 to 90 becomes about -1.571 to 1.571.
    if (useLimits_) hinge->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
    return hinge;
}

}  // namespace platform
