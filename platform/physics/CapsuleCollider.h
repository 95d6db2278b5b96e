/*
 * Declares a collider shaped as a capsule, with the names its axis choice goes by. Setters pass
 * through the base class's change mark, so the Bullet shape is made again from the stored fields.
 */
#pragma once
// A capsule around the centre along one local axis; `height` is the whole length, caps included.
#include "platform/content/FieldVisitor.h"
#include "platform/physics/Collider.h"

namespace platform {

// The order matters: MakeShape uses the value as an index into the scale vector, 0 for x to 2 for
// z.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::array<EnumEntry, 3> entries{{{"X", static_cast<int>(CapsuleDirection::X)},
                                                       {"Y", static_cast<int>(CapsuleDirection::Y)},
                                                       {"Z", static_cast<int>(CapsuleDirection::Z)}}};
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    CapsuleDirection direction() const { return direction_; }
    void direction(CapsuleDirection value);

    void Reflect(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    // With the default radius this leaves a straight part of 1 at unit scale.
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace platform
