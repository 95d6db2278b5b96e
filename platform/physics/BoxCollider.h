#pragma once
// A box of the given size around the centre, scaled with its object.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void size(Vec3 value);

    void Reflect(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace platform
