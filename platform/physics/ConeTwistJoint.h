#pragma once
// A shoulder or hip: swings within a cone around `axis` and twists about it, within limits in
// degrees measured from the pose it was made in.
#include "platform/physics/Joint.h"

namespace platform {

class ConeTwistJoint : public Joint {
public:
    float swing1Limit() const { return swing1Limit_; }
    void swing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void swing2Limit(float degrees);
    float twistLimit() const { return twistLimit_; }
    void twistLimit(float degrees);

    void Reflect(FieldVisitor& v) override;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;

private:
    float swing1Limit_ = 45;
    float swing2Limit_ = 45;
    float twistLimit_ = 20;
};

}  // namespace platform
