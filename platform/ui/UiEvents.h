#pragma once
// The world's pointer dispatch for its canvases, run at the start of each frame from
// platform::Input: lays the canvases out, finds the frontmost element under the pointer and
// sends enter, exit, move, down, up, click (with a click count) and drag to the handlers.
// Elements that are inactive, disabled, or under a group that lets events pass get none.
// world.Service<UiEvents>() reaches it; canvases register themselves.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Canvas;
class RectTransform;

class UiEvents : public FrameSystem {
public:
    static constexpr double kMultiClickSeconds = 0.3;
    static constexpr float kMultiClickPixels = 10;
    // A press moved further than this while something took its drag does not click.
    static constexpr float kDragPixels = 10;

    explicit UiEvents(World& world);
    ~UiEvents() override;
    UiEvents(const UiEvents&) = delete;
    UiEvents& operator=(const UiEvents&) = delete;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The screen the canvases lay out for: the game's screen (platform::Screen), unless a test
    // has set one of its own.
    Vec2 screenSize() const;
    void screenSize(Vec2 size);

    void Run(World& world, float seconds) override;

    // The frontmost element taking pointer events at a screen point, over every canvas.
    RectTransform* Raycast(Vec2 screen) const;
    SceneObject* hovered() const { return hovered_.get(); }

    // The component told (DeselectHandler) when a later press lands outside its object.
    void Select(Component* component);
    Component* selected() const { return selected_.get(); }

private:
    void Hover(SceneObject* now, const PointerEvent& event);
    void Press(SceneObject* hit, PointerEvent& event);
    void Release(SceneObject* hit, PointerEvent& event);

    World& world_;
    std::vector<Canvas*> canvases_;  // drawing order: sort order, then registration
    Vec2 screen_{0, 0};  // set by a test; zero: follow platform::Screen
    Vec2 lastPointer_{0, 0};
    bool havePointer_ = false;
    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressed_;      // took the down (or, without a down handler, the click)
    Ref<SceneObject> clickTarget_;  // click handler under the press
    Ref<SceneObject> dragTarget_;
    Vec2 pressPosition_{0, 0};
    Ref<SceneObject> lastClickTarget_;
    double lastClickTime_ = -1e9;
    Vec2 lastClickPosition_{0, 0};
    int clickCount_ = 0;
    Ref<Component> selected_;
    std::vector<SceneObject*> chainOld_, chainNew_;
};

}  // namespace platform::ui
