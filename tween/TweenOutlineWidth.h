#pragma once
// Widens and narrows the outline highlight on its object, switching the outline on for a change
// of state and off once it is out. Always runs on game time.
#include "platform/render/Outline.h"
#include "tween/FloatTween.h"

namespace gyre {

class TweenOutlineWidth : public FloatTween {
public:
    bool enableWhenIn = true;
    bool disableWhenOut = true;

    TweenOutlineWidth();
    void Reflect(platform::FieldVisitor& v) override;

protected:
    bool Read(float& value) const override;
    void Put(float value) override;
    void Write(const float& value) override { Put(value); }
    void ActivateFor(bool in) override;
    void InComplete() override;
    void OutComplete() override;
    bool RealTime() const override { return false; }

private:
    platform::Outline* Target() const;
    mutable platform::Ref<platform::Outline> outline_;
};

}  // namespace gyre
