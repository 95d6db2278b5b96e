/*
 * Builds a Bullet fixed constraint straight from the two joint frames; with no settings of its
 * own, the joint relies on the base class for its fields.
 */
#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<FixedJoint>("FixedJoint");
}

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace platform
