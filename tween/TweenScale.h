#pragma once
// Scales its object (local scale). Takes its start state already when it is created, and its
// completion steps leave `state` as the change of state set it.
#include "tween/VectorTween.h"

namespace gyre {

class TweenScale : public VectorTween {
public:
    TweenScale();
    void Reflect(platform::FieldVisitor& v) override;

    platform::Vec3 OriginScale() { return Origin(); }
    bool originScaleSetted() const { return originSetted_; }

protected:
    platform::Vec3 Current() const override;
    void Put(platform::Vec3 value) override;
    void ActivateFor(bool in) override;
    void InComplete() override;
    void OutComplete() override;
};

}  // namespace gyre
