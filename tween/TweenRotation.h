#pragma once
// Turns its object: the local rotation as Euler angles in degrees.
#include "tween/VectorTween.h"

namespace gyre {

class TweenRotation : public VectorTween {
public:
    TweenRotation();
    void Reflect(platform::FieldVisitor& v) override;

    platform::Vec3 OriginRot() { return Origin(); }
    bool originRotSetted() const { return originSetted_; }

protected:
    platform::Vec3 Current() const override;
    void Put(platform::Vec3 value) override;
    void ActivateFor(bool) override {}
    void InComplete() override { onInComplete.Invoke(); }
    void OutComplete() override { onOutComplete.Invoke(); }
};

}  // namespace gyre
