#pragma once
// Autoplay's finger on the screens: a click is a press on a control's centre in one frame and the
// release in the next, pushed through platform::Input like any pointer, so it reaches only what a
// person could touch there (the frontmost element under that point).
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace platform::ui {
class RectTransform;
}

namespace gyre {

class AutoplayPointer {
public:
    // Once per frame before anyone clicks: lets go of a press made last frame.
    void Run();
    // True while a click is under way; the caller leaves the pointer alone.
    bool Busy() const { return pressed_; }
    // Whether a press on the control's centre would reach it (or an element inside it) now.
    static bool CanClick(platform::World& world, const platform::ui::RectTransform& control);
    // Starts a click on the control; false (and nothing pushed) when busy or CanClick fails.
    bool Click(platform::World& world, const platform::ui::RectTransform& control);

private:
    bool pressed_ = false;
    platform::Vec2 at_{0, 0};
};

}  // namespace gyre
