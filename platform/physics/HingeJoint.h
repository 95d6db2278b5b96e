#pragma once
// Turns about `axis` only, optionally between two angles (degrees, 0 at the pose it was made in).
#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void useLimits(bool value);
    Range limits() const { return limits_; }
    void limits(Range degrees);

    void Reflect(FieldVisitor& v) override;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;

private:
    bool useLimits_ = false;
    Range limits_{-90, 90};
};

}  // namespace platform
