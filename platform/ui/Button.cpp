/*
 * Turns pointer callbacks into a tint and a click event. The enter, exit, down and up handlers
 * only record flags; state() derives the look from them and from interactability, and Update fades
 * the graphic towards that state's colour. The running fade is held in from_, to_ and fade_.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Button>("Button");

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Button::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("fadeDuration", fadeDuration);
    v.Field("onClick", onClick);
}

void Button::Create() {
    RequireRect(*this);
    from_ = to_ = normalColor;
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic.get() : Get<Graphic>(); }

bool Button::IsInteractable() const {
    if (!interactable) return false;
    const RectTransform* rect = Get<RectTransform>();
    return !rect || rect->interactable();
}

SelectionState Button::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed needs the pointer over the button: dragging off while held shows Highlighted, and
    // coming back shows Pressed again.
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_ || pressed_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Button::ColorFor(SelectionState s) const {
    switch (s) {
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

void Button::Update() {
    const Color goal = ColorFor(state());
    Graphic* graphic = target();
    if (goal != to_) {
        // Starting from the current tint keeps the colour from jumping when the state changes in
        // the middle of a fade.
        from_ = graphic ? graphic->tint : to_;
        to_ = goal;
        fade_ = 0;
    }
    if (fade_ < 1) {
        // At fadeDuration 0.1, a frame of 0.025 s adds 0.25. A duration of 0 jumps straight to 1
        // without dividing.
        fade_ = fadeDuration > 0 ? std::min(1.0f, fade_ + world().time().unscaledDeltaTime() / fadeDuration) : 1.0f;
    }
    // Written on every update, so a tint set elsewhere on this graphic does not last.
    if (graphic) graphic->tint = Lerp(from_, to_, fade_);
}

void Button::OnDeactivate() {
    // With both flags cleared, state() can only give Normal or Disabled, and the tint snaps there
    // without a fade.
    hovered_ = pressed_ = false;
    if (Graphic* graphic = target()) graphic->tint = from_ = to_ = ColorFor(state());
    fade_ = 1;
}

void Button::OnPointerEnter(const PointerEvent*) { hovered_ = true; }
void Button::OnPointerExit(const PointerEvent*) { hovered_ = false; }
void Button::OnPointerDown(const PointerEvent*) { pressed_ = true; }
void Button::OnPointerUp(const PointerEvent*) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent*) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform::ui
