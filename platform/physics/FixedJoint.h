#pragma once
// Holds the two bodies in the place they had towards each other when it was made.
#include "platform/physics/Joint.h"

namespace platform {

class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace platform
