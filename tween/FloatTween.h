#pragma once
// The members that drive one float of one target component (pitch, volume, weight, width):
// the origin value read once on first use, and `relative` / `multiplier` applied on writes.
#include "tween/TwoStateTween.h"

namespace gyre {

class FloatTween : public TwoStateTween<float> {
public:
    using Contract = TwoStateTween<float>;

    float originValue = 0;
    bool originValueSetted = false;

    // The target's own value at first use; stays 0 for good when there is no target then.
    float OriginValue() {
        if (!originValueSetted) {
            originValueSetted = true;
            float value = 0;
            if (Read(value)) originValue = value;
        }
        return originValue;
    }

protected:
    using Contract::Contract;

    // The target's value; false when the host has no target.
    virtual bool Read(float& value) const = 0;
    virtual void Put(float value) = 0;

    void Write(const float& value) override {
        if (!relative && !multiplier) {
            Put(value);
            return;
        }
        Put(Applied(value, OriginValue()));
    }
    // Fields after the events of the pitch, volume and weight members.
    void ReflectFlags(platform::FieldVisitor& v) {
        v.Field("activeWhenIn", activeWhenIn);
        v.Field("disactiveWhenOut", disactiveWhenOut);
        v.Field("destroyWhenOut", destroyWhenOut);
        v.Field("ignoreTimeScale", ignoreTimeScale);
        v.Field("relative", relative);
        v.Field("multiplier", multiplier);
    }
};

}  // namespace gyre
