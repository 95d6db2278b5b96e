#include "widgets/UIButtonSwitch.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIButtonSwitch>("UIButtonSwitch")
                            .Method("State", static_cast<void (UIButtonSwitch::*)(bool)>(&UIButtonSwitch::State));
const ValueMethod<UIButtonSwitch, bool> stateValue("State", &UIButtonSwitch::State);
}  // namespace

void UIButtonSwitch::Reflect(platform::FieldVisitor& v) {
    UIButton::Reflect(v);
    v.Field("state", state);
    v.Field("StartValue", StartValue);
    v.Field("On", On);
    v.Field("Off", Off);
}

void UIButtonSwitch::State(bool on) {
    state = on;
    if (on) On.Invoke();
    else Off.Invoke();
}

void UIButtonSwitch::OnPointerDown(const platform::ui::PointerEvent* event) {
    UIButton::OnPointerDown(event);
    State(!state);
}

// The first enabling comes just before the start, which reads the provider itself: one
// reading (and one event) per start or re-enabling.
void UIButtonSwitch::OnActivate() {
    if (started_) ReadStartValue();
}

void UIButtonSwitch::Start() {
    started_ = true;
    ReadStartValue();
}

void UIButtonSwitch::ReadStartValue() {
    if (!StartValue.present()) return;
    if (const auto value = StartValue.Get()) State(*value);
}

}  // namespace gyre
