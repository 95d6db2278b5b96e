/*
 * Edits a single line of text while the field has the focus. Activation and deactivation keep
 * focused_ in step with the selection in UiEvents; in between, Update applies each frame's keys
 * and typed text, and Refresh copies the result to the label and placeholder. The caret counts
 * code points while the string is stored as UTF-8 bytes, so edits convert through
 * OffsetOfCodePoint first.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<InputField>("InputField")
                            .Method("ActivateInputField", &InputField::ActivateInputField)
                            .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("caretColor", caretColor);
    v.Field("caretBlinkRate", caretBlinkRate);
    v.Field("caretWidth", caretWidth);
    v.Field("interactable", interactable);
    v.Field("onValueChanged", onValueChanged);
    v.Field("onEndEdit", onEndEdit);
}

void InputField::Create() {
    RequireRect(*this);
    // Initial text over the limit is cut between code points, without raising onValueChanged.
    if (characterLimit > 0 && CountCodePoints(text) > static_cast<std::size_t>(characterLimit)) {
        text.resize(OffsetOfCodePoint(text, static_cast<std::size_t>(characterLimit)));
    }
    caret_ = static_cast<int>(CountCodePoints(text));
    Refresh();
}

void InputField::Value(std::string_view value) {
    const std::string before = text;
    text.clear();
    // Insert turns the caret into a byte offset, so it has to be 0 once the text is empty.
    caret_ = 0;
    Insert(value);
    caret_ = static_cast<int>(CountCodePoints(text));
    Refresh();
    // Compares the result and not the argument: with a limit of 3, setting "abcd" over "abc"
    // changes nothing and raises nothing.
    if (text != before) onValueChanged.Invoke();
}

bool InputField::Insert(std::string_view typed) {
    std::size_t count = CountCodePoints(text);
    std::size_t at = OffsetOfCodePoint(text, static_cast<std::size_t>(caret_));
    bool changed = false;
    for (std::size_t offset = 0; offset < typed.size();) {
        const char32_t c = DecodeUtf8(typed, offset);
        // Skips just this character; the rest of the typed text still goes in. DecodeUtf8 has
        // already moved the offset on.
        if (c < 0x20 || c == 0x7f) continue;  // line breaks and control keys are not text here
        // With a limit of 5 and three code points present, typing "abcd" inserts "ab".
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        std::string encoded;
        AppendUtf8(encoded, c);
        text.insert(at, encoded);
        // The insertion point moves in bytes but the caret in code points: a two-byte letter adds
        // 2 here and 1 to the caret.
        at += encoded.size();
        ++caret_;
        ++count;
        changed = true;
    }
    return changed;
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    focused_ = true;
    caret_ = static_cast<int>(CountCodePoints(text));
    // Blinking is timed from here, so the caret is lit as soon as the field takes the focus.
    focusTime_ = world().time().unscaledTime();
    world().Service<UiEvents>().Select(this);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so that a call coming back through OnDeselect returns
    // at the check above and onEndEdit is raised once.
    focused_ = false;
    UiEvents& events = world().Service<UiEvents>();
    // When another element already holds the selection, it keeps it.
    if (events.selected() == this) events.Select(nullptr);
    Refresh();
    onEndEdit.Invoke();
}

void InputField::OnPointerDown(const PointerEvent*) {
    // A press on a field that is already focused does nothing, so the caret is not sent to the end
    // again.
    if (interactable && RequireRect(*this).interactable() && !focused_) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

// Switched off or going away: the focus goes quietly, since listeners may be going too.
void InputField::OnDeactivate() {
    if (!focused_) return;
    focused_ = false;
    if (UiEvents* events = world().FindService<UiEvents>(); events && events->selected() == this) events->Select(nullptr);
    Refresh();
}

void InputField::Update() {
    if (!focused_) return;
    const Input& input = Input::Current();
    bool changed = false;
    // Backspace deletes once when pressed, then again and again while held.
    bool erase = false;
    if (input.KeyDown(Key::Backspace)) {
        erase = true;
        backspaceHeld_ = 0;
        nextRepeat_ = kRepeatDelay;
    } else if (input.KeyHeld(Key::Backspace)) {
        // Erases at the press, again after 0.5 seconds and then every 0.05. One frame erases at
        // most once; after a slow frame the following ones catch up, because the threshold moves
        // by one interval at a time.
        backspaceHeld_ += world().time().unscaledDeltaTime();
        if (backspaceHeld_ >= nextRepeat_) {
            erase = true;
            nextRepeat_ += kRepeatInterval;
        }
    }
    if (erase && caret_ > 0) {
        const std::size_t from = OffsetOfCodePoint(text, static_cast<std::size_t>(caret_ - 1));
        const std::size_t to = OffsetOfCodePoint(text, static_cast<std::size_t>(caret_));
        text.erase(from, to - from);
        --caret_;
        changed = true;
    }
    if (input.KeyDown(Key::Left) && caret_ > 0) --caret_;
    if (input.KeyDown(Key::Right) && caret_ < static_cast<int>(CountCodePoints(text))) ++caret_;
    // Insert stands on the left of the || so that it runs even when Backspace has already changed
    // the text; swapped, the typed characters would be lost.
    if (!input.Text().empty()) changed = Insert(input.Text()) || changed;
    // Raised once per frame for all edits together, and before Enter is handled, so onEndEdit
    // comes after the last change.
    if (changed) onValueChanged.Invoke();
    if (input.KeyDown(Key::Enter)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (ui::Text* label = textComponent.get()) {
        if (label->text != text) label->text = text;
        bool caretOn = false;
        if (focused_) {
            const double since = world().time().unscaledTime() - focusTime_;
            const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
            // Lit for the first half of each period: at a rate of 2 that is 0.25 of every 0.5
            // seconds. A rate of zero or less keeps it lit.
            caretOn = period <= 0 || std::fmod(since, period) < period * 0.5;
        }
        label->Caret(caretOn ? caret_ : -1, caretColor, caretWidth);
    }
    if (Graphic* hint = placeholder.get()) {
        if (hint->enabled() != text.empty()) hint->enabled(text.empty());
    }
}

}  // namespace platform::ui
