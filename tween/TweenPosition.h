#pragma once
// Moves its object: the anchored position (x and y) of a UI rectangle, else the local position.
#include "platform/ui/RectTransform.h"
#include "tween/VectorTween.h"

namespace gyre {

class TweenPosition : public VectorTween {
public:
    TweenPosition();
    void Reflect(platform::FieldVisitor& v) override;

    // The anchored or local position at first use.
    platform::Vec3 OriginPos() { return Origin(); }
    bool originPosSetted() const { return originSetted_; }

protected:
    platform::Vec3 Current() const override;
    void Put(platform::Vec3 value) override;
};

}  // namespace gyre
