#pragma once
// A test world with a canvas on a screen of a chosen size, element makers, and pointer and
// keyboard input played one frame at a time through platform::Input.
#include <string>

#include "TestWorld.h"
#include "UiRaster.h"
#include "platform/input/Input.h"
#include "platform/render/UiOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace gyre::testing {

class UiTestWorld : public TestWorld {
protected:
    UiTestWorld() {
        platform::Input::Reset();
        Screen({1920, 1080});
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->Add<platform::ui::Canvas>();
    }
    ~UiTestWorld() override { platform::Input::Reset(); }

    void Screen(platform::Vec2 size) {
        screen = size;
        world.Service<platform::ui::UiEvents>().screenSize(size);
    }

    // A rectangle under `parent` (the canvas when null).
    platform::ui::RectTransform& Rect(const std::string& name, platform::Vec2 anchoredPosition, platform::Vec2 size,
                                      platform::SceneObject* parent = nullptr) {
        platform::SceneObject& o = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rect = o.Add<platform::ui::RectTransform>();
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = size;
        return rect;
    }
    platform::ui::Image& ImageAt(const std::string& name, platform::Vec2 anchoredPosition, platform::Vec2 size,
                                 platform::SceneObject* parent = nullptr) {
        return Rect(name, anchoredPosition, size, parent).object().Add<platform::ui::Image>();
    }

    // One frame with these input events (the frame's edges start fresh, as in the game loop).
    template <class... Events>
    void Frame(const Events&... events) {
        platform::Input::Current().BeginFrame();
        (platform::Input::Current().Push(events), ...);
        world.Step(kFrame);
    }
    // Frames without input: each starts with fresh edges, as in the game loop.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void Click(platform::Vec2 at) {
        Frame(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Frame(platform::InputEvent::PointerUp(platform::Vec2{at}));
    }
    void Type(const std::string& text) { Frame(platform::InputEvent::Text(text)); }
    void Press(platform::Key key) {
        Frame(platform::InputEvent::KeyDown(key));
        Frame(platform::InputEvent::KeyUp(key));
    }

    // Builds the overlay for the current screen and draws it in software.
    const platform::UiFrame& Build() { return world.Service<platform::UiOverlay>().Build(screen); }
    platform::Image Draw(std::uint32_t clear = 0xff000000u) {
        return Rasterise(Build().screen(), static_cast<int>(screen.x), static_cast<int>(screen.y), clear);
    }

    platform::Vec2 screen{1920, 1080};
    platform::SceneObject* canvasObject = nullptr;
    platform::ui::Canvas* canvas = nullptr;
};

}  // namespace gyre::testing
