#pragma once
// The members that drive three floats of the transform (position, rotation, scale): which axes
// they drive, and the origin read once on first use as the base of `relative` values.
#include "tween/TwoStateTween.h"

namespace gyre {

class VectorTween : public TwoStateTween<platform::Vec3> {
public:
    using Contract = TwoStateTween<platform::Vec3>;

    bool x = true;
    bool y = true;
    bool z = true;

protected:
    using Contract::Contract;

    // The target's value now.
    virtual platform::Vec3 Current() const = 0;
    virtual void Put(platform::Vec3 value) = 0;

    platform::Vec3 Origin() {
        if (!originSetted_) {
            originSetted_ = true;
            origin_ = Current();
        }
        return origin_;
    }
    void Write(const platform::Vec3& value) override {
        const bool axes[3]{x, y, z};
        Put(Applied(value, relative ? Origin() : platform::Vec3{0.0f}, Current(), axes));
    }
    void ReflectAxes(platform::FieldVisitor& v) {
        v.Field("relative", relative);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("z", z);
    }

    platform::Vec3 origin_{0.0f};
    bool originSetted_ = false;
};

}  // namespace gyre
