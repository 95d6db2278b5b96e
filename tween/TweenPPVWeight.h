#pragma once
// Blends the post-processing volume on its object in and out by its weight.
#include "platform/render/PostProcessVolume.h"
#include "tween/FloatTween.h"

namespace gyre {

class TweenPPVWeight : public FloatTween {
public:
    TweenPPVWeight();
    void Reflect(platform::FieldVisitor& v) override;

protected:
    bool Read(float& value) const override;
    void Put(float value) override;

private:
    platform::PostProcessVolume* Volume() const;
    mutable platform::Ref<platform::PostProcessVolume> volume_;
};

}  // namespace gyre
