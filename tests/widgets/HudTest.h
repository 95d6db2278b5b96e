#pragma once
// The game screen's canvas at 1920x1080 with its controller (UIGame) over a camera looking down
// +z, the shipped widget templates, and pointer input played one frame at a time through
// platform::Input, as the game loop does.
#include <string>

#include "WidgetTest.h"
#include "platform/content/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "progress/LevelManager.h"
#include "screens/UIGame.h"

namespace gyre::testing {

class HudTest : public WidgetTest {
protected:
    HudTest() {
        platform::Settings::Use(platform::Store::InMemory());
        platform::Screen::Size(1920, 1080);
        world.Service<platform::ui::UiEvents>().screenSize({1920, 1080});
        platform::SceneObject& eye = world.CreateObject("Main Camera");
        eye.transform().position({0, 0, -10});
        camera = &eye.Add<platform::Camera>();
        canvasObject = &world.CreateObject("UI Root");
        canvasObject->Add<platform::ui::Canvas>();
        game = &canvasObject->Add<UIGame>();
        for (const char* name : {"UI Pop Tip", "UI Pop Tip Item", "UI Health Bar", "UI Health Bar Area", "UI Player HP",
                                 "UI Hit Marker", "UI Hit Marker Area", "UI Click Circle", "UI Click Circle Area",
                                 "UI Hud Item", "UI Hud Area", "UI Weapon Info", "UI Weapon Stars", "UI Enemy Counter",
                                 "UI Life Counter", "UI Mission Target", "UI Coin", "UI Level Info", "UI Home Level",
                                 "UI Level Item", "UI Level Item Reward", "UI Map Area"}) {
            const std::string file = std::string("templates/") + name + ".json";
            content.Write(file, ShippedFile(file));
        }
        for (const char* name : {"UI Slot Selected", "UI Slot Normal", "UI Star", "Marker Level", "Marker Level Done", "Marker Reward", "Marker Boss", "Icon Soldier", "Icon Vehicle",
                                 "Icon HP", "Icon Coin", "Icon Mission", "UI Click Circle"}) {
            const std::string file = std::string("sprites/") + name + ".png";
            content.Write(file, ShippedFile(file));
        }
        // Three areas; the second holds a normal, a reward, a normal and a boss stage.
        content.Write("templates/SYS Data Manager.json", R"({"name": "SYS Data Manager", "components": [
            {"type": "DataManager", "globalData": "record:Global Data"}]})");
        content.Write("data/Global Data.json", R"({"type": "GlobalData", "Levels": [
            {"Stages": [{"name": "A1", "scene": "SC A"}, {"name": "A2", "scene": "SC A"}]},
            {"Stages": [{"name": "B1", "scene": "SC B"}, {"name": "B2", "Type": "reward"},
                        {"name": "B3", "scene": "SC B"}, {"name": "B4", "Type": "boss", "scene": "SC B"}]},
            {"Stages": [{"name": "C1", "scene": "SC C"}]}]})");
        LevelManager::Reset();
        LevelManager::Init();
        content.Write("data/Audio UI Coin.json",
                      R"({"type": "AudioData", "clips": ["audio:Tone Short 1"], "name": "Audio UI Coin"})");
        Frame();
    }
    ~HudTest() override {
        LevelManager::Reset();
        platform::Settings::Reset();
    }

    // A shipped template on the game canvas, with the component the test drives.
    template <class T>
    T& Place(const std::string& templateName) {
        auto made = platform::Assets::Instantiate(world, templateName, &canvasObject->transform());
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().Message());
        T* component = made.ok() ? made.value()->Get<T>() : nullptr;
        EXPECT_NE(component, nullptr) << templateName;
        return *component;
    }
    // A press and its release over two frames at a screen pixel.
    void Tap(platform::Vec2 at) {
        Frame(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Frame(platform::InputEvent::PointerUp(at));
    }
    void Seconds(float seconds) { InputFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // A world point that shows at this canvas point (origin in the middle).
    platform::Vec3 WorldAt(platform::Vec2 canvasPoint, float depth = 10) {
        const platform::Vec2 size = canvasObject->Get<platform::ui::RectTransform>()->size();
        return camera->ViewportToWorldPoint({canvasPoint.x / size.x + 0.5f, canvasPoint.y / size.y + 0.5f, depth});
    }

    platform::Camera* camera = nullptr;
    platform::SceneObject* canvasObject = nullptr;
    UIGame* game = nullptr;
};

}  // namespace gyre::testing
