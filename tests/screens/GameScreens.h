#pragma once
// The shipped game in a test world: its content, an empty settings store, a 1280x720 screen and
// the scene manager, with scenes loaded as the game loads them and a finger and keys that act
// only through platform::Input, as a player's do.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "../progress/ProgressTest.h"
#include "core/GameManager.h"
#include "platform/content/Layers.h"
#include "platform/content/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"

namespace gyre::testing {

class GameScreens : public ProgressTest {
protected:
    GameScreens() {
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Screen::Size(1280, 720);
        platform::Input::Reset();
    }
    ~GameScreens() override {
        world.time().timeScale(1);
        platform::Input::Reset();
    }

    void Load(const std::string& scene) {
        ASSERT_FALSE(scenes.LoadSceneNow(scene)) << scene;
        Step();
        Step();
    }
    // One frame with these input events.
    template <class... Events>
    void Step(const Events&... events) {
        platform::Input::Current().BeginFrame();
        (platform::Input::Current().Push(events), ...);
        world.Step(kFrame);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void StepSeconds(float seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until the scene manager has switched to `scene` (a background load reads on a worker).
    bool WaitForScene(const std::string& scene, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (scenes.activeScene() == scene && !scenes.loading()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return scenes.activeScene() == scene;
    }

    UIGame& ui() { return *UIGame::instance; }
    GameManager& level() { return *GameManager::instance; }
    platform::ui::RectTransform* Control(const std::string& path) {
        platform::SceneObject* found = ui().object().Find(path);
        return found ? found->Get<platform::ui::RectTransform>() : nullptr;
    }
    platform::Vec2 Centre(const std::string& path) {
        platform::ui::RectTransform* rect = Control(path);
        return rect ? rect->LocalToScreen(rect->rect().center()) : platform::Vec2{-1, -1};
    }
    // A press and a release on the control's centre, a frame each.
    void Click(const std::string& path) {
        const platform::Vec2 at = Centre(path);
        Step(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Step(platform::InputEvent::PointerUp(at));
    }
    void Press(platform::Vec2 at) { Step(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at)); }
    void Release(platform::Vec2 at) { Step(platform::InputEvent::PointerUp(at)); }
    void Key(platform::Key key) {
        Step(platform::InputEvent::KeyDown(key));
        Step(platform::InputEvent::KeyUp(key));
    }
    // A control's rectangle on the screen, in pixels.
    struct ScreenBox {
        platform::Vec2 min, max;
        bool Overlaps(const ScreenBox& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
        float Height() const { return max.y - min.y; }
    };
    static ScreenBox BoxOf(const platform::ui::RectTransform& r) {
        const platform::Vec2 a = r.LocalToScreen(r.rect().min()), b = r.LocalToScreen(r.rect().max());
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // Units of a 1080 tall screen per local unit of the rectangle: sizes as the style rules count them.
    static float ReferenceScale(const platform::ui::RectTransform& r) {
        const float pixels = BoxOf(r).Height() / std::max(r.rect().height, 1e-6f);
        return pixels * 1080.0f / static_cast<float>(platform::Screen::height());
    }

    static bool Shown(const platform::Ref<UIPage>& page) {
        return page && page->object().activeInHierarchy() && page->State();
    }
    // The level's in-level page, up and counting as shown (a trial offer skipped).
    void StartLevel(const std::string& scene = "SC Level Desert Town") {
        Load(scene);
        for (int i = 0; i < 30 && !Shown(ui().pageGame); ++i) {
            if (Shown(ui().tryWeaponPage)) Click("Page Try Weapon/Skip");
            Step();
        }
        ASSERT_TRUE(Shown(ui().pageGame));
    }

    platform::SceneManager scenes{world};
};

}  // namespace gyre::testing
