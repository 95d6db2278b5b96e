/*
 * Turns button clicks into a two-state flag with a sprite for each state. A click flips the flag,
 * redraws the image on the same object and then publishes; a write through the setter ends after
 * the redraw, so a subscriber that writes the value back starts no loop.
 */
#include "widgets/UISwitch.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tween/ValueBinding.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UISwitch>("UISwitch");
const ValueMethod<UISwitch, bool> currentValue("current", &UISwitch::current);
}  // namespace

void UISwitch::Reflect(platform::FieldVisitor& v) {
    v.Field("onSprite", onSprite);
    v.Field("offSprite", offSprite);
    v.Field("_current", _current);
}

void UISwitch::current(bool value) {
    _current = value;
    if (auto* image = Get<platform::ui::Image>()) image->sprite = value ? onSprite : offSprite;
}

// The clicks reach this switch only while it exists, whatever becomes of the button.
void UISwitch::Start() {
    auto& button = object().Add<platform::ui::Button>();
    button.onClick.AddListener([self = platform::Ref<UISwitch>(this)] {
        if (UISwitch* live = self.get()) live->Toggle();
    });
}

void UISwitch::Toggle() {
    // State and sprite change before the publish, so a subscriber that reads current() already
    // gets the new value.
    current(!_current);
    currentSubject.Publish(_current);
}

}  // namespace gyre
