/*
 * Turns the pointer state of a frame into calls on UI handler components. Run, which the world
 * calls in its Input phase, lays the canvases out, finds the element under the pointer and passes
 * it through hover, move, drag, press and release in that order. Handlers are looked up from the
 * hit object towards the root, so a parent can take events for its children. Press records the
 * objects that Release later compares with the ones under the pointer, and Ref members carry them
 * from frame to frame.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// The nearest object from `from` up whose live components include a handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}

// Calls `call` on every live handler of kind H on the object. Handlers may change the
// object's components, so the list is walked by index.
template <class H, class F>
void Send(SceneObject* object, F&& call) {
    // Null is accepted so that the result of FindHandler can be passed in unchecked.
    if (!object) return;
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        if (H* handler = dynamic_cast<H*>(c)) call(*handler);
    }
}

}  // namespace

UiEvents::UiEvents(World& world) : world_(world) {
    canvases_.reserve(8);
    chainOld_.reserve(32);
    chainNew_.reserve(32);
    world_.AddSystem(FramePhase::Input, *this);
}

UiEvents::~UiEvents() { world_.RemoveSystem(*this); }

// Canvases are held by plain pointer, so one must be removed before it is destroyed. Adding one
// twice keeps its first place in the list.
void UiEvents::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
}

void UiEvents::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

Vec2 UiEvents::screenSize() const { return screen_.x > 0 ? screen_ : Screen::size(); }

void UiEvents::screenSize(Vec2 size) {
    // Other sizes are ignored, so both parts of screen_ are set together and testing x alone tells
    // whether a size was given.
    if (size.x > 0 && size.y > 0) screen_ = size;
}

RectTransform* UiEvents::Raycast(Vec2 screen) const {
    // Front to back: the highest sort order first, and of equals the one drawn last.
    int bestOrder = 0;
    RectTransform* best = nullptr;
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        const Canvas* canvas = canvases_[i];
        // bestOrder means nothing until there is a hit, which is why best is tested first and
        // negative orders work. With canvases added as A (order 0), B (5), C (0), all hit: C is
        // taken, B replaces it, and A is skipped.
        if (best && canvas->sortOrder <= bestOrder) continue;
        if (RectTransform* hit = canvas->Raycast(screen)) {
            best = hit;
            bestOrder = canvas->sortOrder;
        }
    }
    return best;
}

void UiEvents::Select(Component* component) {
    Component* previous = selected_.get();
    if (previous == component) return;
    // The new selection is stored before the old one is told, so a handler that asks for
    // selected() or selects something itself works on the new state.
    selected_ = component ? Ref<Component>(component) : Ref<Component>();
    if (auto* handler = dynamic_cast<DeselectHandler*>(previous)) handler->OnDeselect();
}

void UiEvents::Run(World& world, float) {
    const Vec2 screen = screenSize();
    // Layout runs before the raycast so that the hit test uses rectangles for the current screen
    // size.
    for (Canvas* canvas : canvases_) canvas->Layout(screen);
    const Input& input = Input::Current();
    const Vec2 pointer = input.PointerPosition();
    RectTransform* hitRect = Raycast(pointer);
    SceneObject* hit = hitRect ? &hitRect->object() : nullptr;

    PointerEvent event;
    event.position = pointer;
    // The first frame has no earlier position, so its delta is zero and it sends no move or drag.
    event.delta = havePointer_ ? pointer - lastPointer_ : Vec2{0, 0};
    event.pressPosition = pressPosition_;
    event.target = hit;
    const bool moved = havePointer_ && event.delta != Vec2{0, 0};
    lastPointer_ = pointer;
    havePointer_ = true;
    (void)world;

    Hover(hit, event);
    if (moved) {
        Send<PointerMoveHandler>(FindHandler<PointerMoveHandler>(hit), [&](PointerMoveHandler& h) { h.OnMove(&event); });
        // Press sets the drag target further down, so dragging begins at the earliest in the frame
        // after the press.
        if (SceneObject* drag = dragTarget_.get(); drag && input.PointerHeld()) {
            Send<PointerDragHandler>(drag, [&](PointerDragHandler& h) { h.OnDrag(&event); });
        }
    }
    // Press goes before Release so that a button pressed and let go within one frame still gives a
    // down, an up and a click.
    if (input.PointerDown()) Press(hit, event);
    if (input.PointerUp()) Release(hit, event);
}

void UiEvents::Hover(SceneObject* now, const PointerEvent& event) {
    SceneObject* before = hovered_.get();
    if (before == now) return;
    chainOld_.clear();
    chainNew_.clear();
    for (SceneObject* o = before; o; o = o->parent()) chainOld_.push_back(o);
    for (SceneObject* o = now; o; o = o->parent()) chainNew_.push_back(o);
    // Exits from the old element up to (not including) the first ancestor both share; enters
    // from there down to the new one.
    const auto shared = [&](SceneObject* o, const std::vector<SceneObject*>& chain) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Going from button A to button B in the same panel, the chains are A, panel, root and B,
    // panel, root: A gets the exit, B the enter, the panel neither. With nothing under the pointer
    // the new chain is empty and exits run up to the root.
    for (SceneObject* o : chainOld_) {
        if (shared(o, chainNew_)) break;
        Send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(&event); });
    }
    hovered_ = now ? Ref<SceneObject>(now) : Ref<SceneObject>();
    std::size_t firstShared = chainNew_.size();
    for (std::size_t i = 0; i < chainNew_.size(); ++i) {
        if (shared(chainNew_[i], chainOld_)) {
            firstShared = i;
            break;
        }
    }
    // Walks backwards so that parents are entered before their children. If nothing is shared,
    // firstShared is the whole chain length; if the new element is an ancestor of the old one it
    // is 0 and nothing is entered.
    for (std::size_t i = firstShared; i-- > 0;) {
        Send<PointerEnterHandler>(chainNew_[i], [&](PointerEnterHandler& h) { h.OnPointerEnter(&event); });
    }
}

void UiEvents::Press(SceneObject* hit, PointerEvent& event) {
    pressPosition_ = event.position;
    event.pressPosition = event.position;
    SceneObject* down = FindHandler<PointerDownHandler>(hit);
    SceneObject* click = FindHandler<PointerClickHandler>(hit);
    // An element with only a click handler still counts as pressed, so it can receive the up
    // event.
    SceneObject* pressed = down ? down : click;
    pressed_ = pressed ? Ref<SceneObject>(pressed) : Ref<SceneObject>();
    clickTarget_ = click ? Ref<SceneObject>(click) : Ref<SceneObject>();
    SceneObject* drag = FindHandler<PointerDragHandler>(hit);
    dragTarget_ = drag ? Ref<SceneObject>(drag) : Ref<SceneObject>();
    // The old selection is dropped before the down handlers run; a handler that selects its own
    // component therefore keeps it. A press on empty space is outside too.
    if (Component* selected = selected_.get()) {
        const SceneObject& owner = selected->object();
        bool inside = false;
        for (SceneObject* o = hit; o; o = o->parent()) inside = inside || o == &owner;
        if (!inside) Select(nullptr);
    }
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(&event); });
}

void UiEvents::Release(SceneObject* hit, PointerEvent& event) {
    SceneObject* pressed = pressed_.get();
    // The up goes to the object that took the press, wherever the pointer is now.
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(&event); });
    SceneObject* click = FindHandler<PointerClickHandler>(hit);
    // A press that was dragged along (a list scrolled) is no click.
    const bool dragged = dragTarget_ && glm::distance(event.position, pressPosition_) > kDragPixels;
    if (click && click == clickTarget_.get() && !dragged) {
        const double now = world_.time().unscaledTime();
        // Clicks on one spot of the same object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, since
        // the last gap of 0.4 is over the limit.
        const bool again = lastClickTarget_.get() == click && now - lastClickTime_ < kMultiClickSeconds &&
                           glm::distance(event.position, lastClickPosition_) <= kMultiClickPixels;
        clickCount_ = again ? clickCount_ + 1 : 1;
        lastClickTarget_ = Ref<SceneObject>(click);
        lastClickTime_ = now;
        lastClickPosition_ = event.position;
        event.clickCount = clickCount_;
        Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(&event); });
    }
    pressed_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

}  // namespace platform::ui
