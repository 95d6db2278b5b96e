#pragma once
// A clickable element: tints its target graphic as the pointer enters, presses and leaves
// (fading over a short time, in real time so it works while the game is paused), and raises
// `onClick` for each click while it is interactable.
#include "platform/content/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    Event onClick;

    void Reflect(FieldVisitor& v) override;

    // Its own flag and every group above it.
    bool IsInteractable() const;
    SelectionState state() const;

    void OnPointerEnter(const PointerEvent* event) override;
    void OnPointerExit(const PointerEvent* event) override;
    void OnPointerDown(const PointerEvent* event) override;
    void OnPointerUp(const PointerEvent* event) override;
    void OnPointerClick(const PointerEvent* event) override;

protected:
    void Create() override;
    void OnDeactivate() override;
    void Update() override;

private:
    Graphic* target() const;
    Color ColorFor(SelectionState s) const;

    bool hovered_ = false;
    bool pressed_ = false;
    Color from_{1, 1, 1, 1}, to_{1, 1, 1, 1};
    float fade_ = 1;  // 0..1 of the current transition
};

}  // namespace platform::ui
