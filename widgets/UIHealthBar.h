#pragma once
// A health bar: a slider with a marker that pulses when the value drops, shown on demand and
// faded out a while after it was last shown. Serves the enemies' bars and the player's own.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenColor.h"
#include "tween/TweenScale.h"

namespace gyre {

class UIHealthBar : public platform::Component {
public:
    static constexpr float kHeight = 35;

    platform::Ref<platform::ui::Image> marker;  // carries a TweenScale and a TweenColor
    platform::Ref<platform::ui::Slider> sliderWhite;
    float showTime = 2;
    platform::Ref<platform::ui::Slider> slider;
    platform::Ref<TweenAlpha> tweenAlpha;
    platform::Ref<TweenScale> marker_tweenScale;
    platform::Ref<TweenColor> marker_tweenColor;
    float showTimer = 0;
    float value = 0;
    bool isShowed = false;
    float width = 300;

    // The bar's own slider, found on the same object on first use.
    platform::ui::Slider* Slider();
    float Value() const { return value; }
    // A lower value than the last pulses the marker; the value is kept within [0, 1].
    void Value(float v);
    bool IsShowed() const { return isShowed; }
    void IsShowed(bool shown);
    float Width() const { return width; }
    void Width(float w);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;

private:
    TweenAlpha* Alpha();
};

}  // namespace gyre
