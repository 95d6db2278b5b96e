#pragma once
// What pointer handlers receive, and the handler kinds. A component takes the events whose
// handler base it derives from; an event goes to the frontmost element under the pointer and,
// when that element has no handler of its kind, to its nearest ancestor that has one.
// Handlers may get no event data (nullptr) when a call does not come from the pointer.
#include "platform/math/Math.h"

namespace platform {
class SceneObject;
}

namespace platform::ui {

struct PointerEvent {
    Vec2 position{0, 0};       // screen pixels, origin top left
    Vec2 delta{0, 0};          // movement since the last frame
    Vec2 pressPosition{0, 0};  // where the press began
    int clickCount = 0;        // 1 for a single click, 2 for a double click, ...
    SceneObject* target = nullptr;  // the frontmost element under the pointer
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent* event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent* event) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent* event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent* event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent* event) = 0;
};
class PointerMoveHandler {
public:
    virtual ~PointerMoveHandler() = default;
    virtual void OnMove(const PointerEvent* event) = 0;
};
// While pressed: the pointer moved (sent to whatever took the press).
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnDrag(const PointerEvent* event) = 0;
};
// The element that had the focus (an input field, an open list) lost it to a press elsewhere.
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace platform::ui
