/*
 * Keeps a clamped value, mirrors it to the slider and runs a countdown that hides the bar. Value
 * and visibility are separate: setting a value neither shows the bar nor extends its time, so a
 * caller that wants both also calls IsShowed(true).
 */
#include "widgets/UIHealthBar.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHealthBar>("UIHealthBar");
}

void UIHealthBar::Reflect(platform::FieldVisitor& v) {
    v.Field("marker", marker);
    v.Field("sliderWhite", sliderWhite);
    v.Field("showTime", showTime);
    v.Field("width", width);
}

void UIHealthBar::Create() {
    if (platform::ui::Image* m = marker.get()) {
        marker_tweenScale = m->Get<TweenScale>();
        marker_tweenColor = m->Get<TweenColor>();
    }
}

platform::ui::Slider* UIHealthBar::Slider() {
    if (!slider) slider = Get<platform::ui::Slider>();
    return slider.get();
}

TweenAlpha* UIHealthBar::Alpha() {
    if (!tweenAlpha) tweenAlpha = Get<TweenAlpha>();
    return tweenAlpha.get();
}

void UIHealthBar::Value(float v) {
    // Compared with the stored value before it is overwritten: going from 0.5 to 0.3 pulses, 0.3
    // to 0.7 does not. The stored value starts at 0, so the first fill is silent.
    if (v < value) {
        if (TweenScale* pulse = marker_tweenScale.get()) {
            pulse->ForceSetState(false);
            pulse->In();
        }
        if (TweenColor* flash = marker_tweenColor.get()) flash->ForceIn();
    }
    value = std::clamp(v, 0.0f, 1.0f);
    if (platform::ui::Slider* bar = Slider()) bar->Value(value);
}

void UIHealthBar::IsShowed(bool shown) {
    // Reset on every call, even when the bar is already shown, which is what prolongs it.
    showTimer = 0;
    isShowed = shown;
    if (TweenAlpha* fade = Alpha()) fade->State(shown);
}

void UIHealthBar::Width(float w) {
    width = w;
    if (auto* rect = Get<platform::ui::RectTransform>()) rect->SetSize({w, kHeight});
}

// A shown bar fades `showTime` after it was last shown; every new showing restarts the count.
void UIHealthBar::Update() {
    if (!isShowed) return;
    showTimer += world().time().deltaTime();
    if (showTimer > showTime) {
        showTimer = 0;
        IsShowed(false);
    }
}

}  // namespace gyre
