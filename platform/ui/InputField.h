#pragma once
// A one-line text entry: pressing it takes the keyboard focus; typed text (SDL text input,
// through platform::Input) goes in at the caret, Backspace removes the code point before it,
// Left and Right move it, Enter or a press elsewhere ends the edit. The character limit counts
// code points (0: none). The placeholder shows while the text is empty. A held Backspace
// repeats after a short delay.
#include <string>

#include "platform/content/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Graphic;
class Text;

class InputField : public Component, public PointerDownHandler, public DeselectHandler {
public:
    static constexpr float kRepeatDelay = 0.5f;      // seconds Backspace is held before it repeats
    static constexpr float kRepeatInterval = 0.05f;

    std::string text;
    Ref<ui::Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor{0.1f, 0.1f, 0.12f, 1};
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 2;
    bool interactable = true;
    Event onValueChanged;
    Event onEndEdit;

    // The current text; setting it applies the limit and raises onValueChanged when it changed.
    const std::string& Value() const { return text; }
    void Value(std::string_view value);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Reflect(FieldVisitor& v) override;
    void OnPointerDown(const PointerEvent* event) override;
    void OnDeselect() override;

protected:
    void Create() override;
    void OnDeactivate() override;
    void Update() override;

private:
    void Refresh();
    // Inserts what fits under the limit at the caret; true when anything went in.
    bool Insert(std::string_view typed);

    bool focused_ = false;
    int caret_ = 0;  // in code points
    double focusTime_ = 0;
    float backspaceHeld_ = 0;
    float nextRepeat_ = kRepeatDelay;
};

}  // namespace platform::ui
