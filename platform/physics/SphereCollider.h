#pragma once
// A sphere around the centre; its radius grows with the largest axis of its object's scale.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);

    void Reflect(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
