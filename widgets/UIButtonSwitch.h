#pragma once
// A button that flips between on and off on every press and says which with `On` or `Off`;
// its state can come from a provider each time it starts or is enabled again.
#include "tween/ValueBinding.h"
#include "widgets/UIButton.h"

namespace gyre {

class UIButtonSwitch : public UIButton {
public:
    bool state = false;
    ValueBinding<bool> StartValue;
    platform::Event On;
    platform::Event Off;

    bool State() const { return state; }
    // Raises `On` or `Off` every time, also for the value it already has.
    void State(bool on);

    void Reflect(platform::FieldVisitor& v) override;
    void OnPointerDown(const platform::ui::PointerEvent* event) override;

protected:
    void OnActivate() override;
    void Start() override;

private:
    void ReadStartValue();
    bool started_ = false;
};

}  // namespace gyre
