/*
 * Turns pointer callbacks into content events, with haptics and sound added on press. A key named
 * in altKey is parsed once at creation and polled each update, then goes through the same down and
 * up handlers as a pointer.
 */
#include "widgets/UIButton.h"

#include "audio/AudioCenter.h"
#include "core/HapticCenter.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIButton>("UIButton");
}

void UIButton::Reflect(platform::FieldVisitor& v) {
    v.Field("PointerEnter", PointerEnter);
    v.Field("PointerExit", PointerExit);
    v.Field("PointerDown", PointerDown);
    v.Field("PointerUp", PointerUp);
    v.Field("PointerClick", PointerClick);
    v.Field("PointerClickDouble", PointerClickDouble);
    v.Field("PointerMove", PointerMove);
    v.Field("audioClick", audioClick);
    v.Field("hapticType", hapticType);
    v.Field("altKey", altKey);
}

void UIButton::Create() {
    if (altKey.empty()) return;
    // Parsed only here, so changing altKey later has no effect. An unknown name is logged and
    // leaves key_ empty, which makes Update return early.
    key_ = platform::ParseKey(altKey);
    if (!key_) platform::Log::Error("UIButton on " + object().name() + ": no key called \"" + altKey + "\"");
}

void UIButton::Update() {
    if (!key_) return;
    const platform::Input& input = platform::Input::Current();
    // These are virtual calls, so a subclass that overrides OnPointerDown reacts to the key too. A
    // key raises down and up but no PointerClick.
    if (input.KeyDown(*key_)) OnPointerDown(nullptr);
    if (input.KeyUp(*key_)) OnPointerUp(nullptr);
}

void UIButton::OnPointerEnter(const platform::ui::PointerEvent*) { PointerEnter.Invoke(); }
void UIButton::OnPointerExit(const platform::ui::PointerEvent*) { PointerExit.Invoke(); }
void UIButton::OnPointerUp(const platform::ui::PointerEvent*) { PointerUp.Invoke(); }
void UIButton::OnMove(const platform::ui::PointerEvent*) { PointerMove.Invoke(); }

void UIButton::OnPointerDown(const platform::ui::PointerEvent*) {
    // Feedback comes before the event, so it is requested even if a PointerDown handler closes the
    // page.
    if (hapticType != platform::HapticType::None) {
        if (HapticCenter* haptics = HapticCenter::Instance()) haptics->Trigger(hapticType);
    }
    if (const AudioData* sound = audioClick.get()) {
        if (AudioCenter* center = AudioCenter::Instance()) center->Play(sound);
    }
    PointerDown.Invoke();
}

// A double click reaches here twice, the second time with a count of 2.
void UIButton::OnPointerClick(const platform::ui::PointerEvent* event) {
    PointerClick.Invoke();
    // Two quick clicks raise PointerClick twice and PointerClickDouble once, after the second
    // PointerClick.
    if (event && event->clickCount == 2) PointerClickDouble.Invoke();
}

}  // namespace gyre
