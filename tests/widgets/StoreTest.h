/*
 * Prepares a complete shop before each test body runs: content files are written first, then the
 * managers are reset, and a canvas and the advertising network are put in place. A test creates a
 * widget with Make(), works it with Tap(), and waits for advertising through VideoReady(),
 * Settle() or Until(). Results from the network reach the game through the MainThread queue, so
 * waiting means running frames. Settings, level data, advertising and run mode are shared by the
 * whole process, and the destructor puts them back for the next test.
 */
#pragma once
// The store and card widgets over a small catalogue of the test's own, on a 1920x1080 canvas,
// with an in-memory settings store and a fast simulated advertising network. Controls are
// clicked through platform::Input, as a player's finger would.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "WidgetTest.h"
#include "platform/sdk/FastAdNetwork.h"
#include "ads/LocalAdManager.h"
#include "platform/app/RunMode.h"
#include "platform/content/Assets.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AdSettings.h"
#include "platform/store/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"

namespace gyre::testing {

class StoreTest : public WidgetTest {
protected:
    // The run mode is remembered before the body switches it to headless, so that the destructor
    // can restore it.
    StoreTest() : wasHeadless_(platform::RunMode::IsHeadless()) {
        platform::Settings::Use(platform::Store::InMemory());
        for (const char* name : {"UI Weapon List", "UI Weapon Item", "UI Purchase Button", "UI Weapon List Bouns Popup",
                                 "UI Card Item", "UI Select Item", "UI Buff Item", "UI Coin"}) {
            const std::string file = std::string("templates/") + name + ".json";
            content.Write(file, ShippedFile(file));
        }
        // The templates' pictures: every shipped sprite.
        std::filesystem::copy(GYRE_SOURCE_DIR "/content/sprites", content.root() + "/sprites",
                              std::filesystem::copy_options::recursive);
        content.Write("data/Audio UI Click.json", R"({"type": "AudioData", "clips": ["audio:Tone Short 1"], "name": "UI Click"})");
        content.Write("templates/SYS Data Manager.json", R"({"name": "SYS Data Manager", "components": [{"type": "DataManager",
                           "globalData": "record:Global Data"}]})");
        // Weapon() names this template as the bullet of each weapon it writes.
        content.Write("templates/PF Bullet Test.json",
                      R"({"name": "PF Bullet Test", "components": [{"type": "Bullet", "damage": 37}]})");
        // The initial weapon, coin weapons priced 500, 100 and 300, and two piece weapons.
        Weapon("Starter", 0, 0, 1, "Blue");
        // The coin weapons stand out of price order, so a list sorted by price (100, 300, 500) can
        // be told from one in catalogue order (500, 100, 300).
        Weapon("C500", 500, 0, 3, "Red");
        Weapon("C100", 100, 0, 1, "Green");
        Weapon("C300", 300, 0, 2, "Orange");
        Weapon("P1", 0, 10, 3, "Purple");
        Weapon("P2", 0, 20, 4, "Blue");
        for (const char* buff : {"Buff A", "Buff B", "Buff C", "Buff D"}) {
            content.Write(std::string("data/") + buff + ".json", std::string(R"({"type": "BuffData", "desc": ")") + buff +
                                                                     R"(", "sprite": "Icon )" + buff + R"("})");
        }
        // Records are referred to by file name without the extension, so the entries must match
        // what Weapon() and the buff loop wrote above.
        content.Write("data/Global Data.json", R"({"type": "GlobalData", "Levels": [],
            "initialWeapon": "record:Weapon Starter",
            "coinWeapons": ["record:Weapon C500", "record:Weapon C100", "record:Weapon C300"],
            "debrisWeapons": ["record:Weapon P1", "record:Weapon P2"],
            "buffs": ["record:Buff A", "record:Buff B", "record:Buff C", "record:Buff D"]})");
        LevelManager::Reset();

        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->Add<platform::ui::Canvas>();
        world.Service<platform::ui::UiEvents>().screenSize({1920, 1080});

        platform::AdSettings::Use(FastAdSettings());
        platform::AdSdk::Reset();
        // Empties the queue after the network is reset, so that results left by an earlier test do
        // not arrive in this one.
        platform::MainThread::Drain();
        platform::RunMode::IsHeadless(true);
    }
    // The network goes first and the queue after it, while the world in the base class still
    // exists; the base destructors run only after this body.
    ~StoreTest() override {
        platform::AdSdk::Reset();
        platform::MainThread::Drain();
        platform::AdSettings::Reset();
        platform::RunMode::IsHeadless(wasHeadless_);
        LevelManager::Reset();
        platform::Settings::Reset();
    }

    // The file name carries the prefix "Weapon " but the record's name does not: P1 becomes
    // data/Weapon P1.json with name "P1", sprite "Icon Weapon P1", price 0 and unlockPiece 10.
    // References in content use the long form and W() the short one. The text goes into the JSON
    // unescaped, so it must hold no quotes or backslashes.
    void Weapon(const std::string& name, int price, int pieces, int stars, const std::string& colour) {
        content.Write("data/Weapon " + name + ".json",
                      R"({"type": "WeaponData", "name": ")" + name + R"(", "imageSprite": "Icon Weapon )" + name +
                          R"(", "price": )" + std::to_string(price) + R"(, "unlockPiece": )" + std::to_string(pieces) +
                          R"(, "starLevel": )" + std::to_string(stars) + R"(, "WeaponColor": ")" + colour +
                          R"(", "fireInterval": 0.25, "bulletPrefab": "PF Bullet Test"})");
    }
    static const WeaponData& W(const std::string& name) {
        const WeaponData* weapon = WeaponManager::GetWeapon(name);
        EXPECT_NE(weapon, nullptr) << name;
        return *weapon;
    }

    // The canvas is made the parent, which gives the widget a place on screen for Tap() to aim at.
    platform::SceneObject& Make(const std::string& templateName) {
        auto made = platform::Assets::Instantiate(world, templateName, &canvasObject->transform());
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().file + ": " + made.error().reason);
        return *made.value();
    }

    // A press and release on the centre of the object's rectangle, through the input.
    void Tap(const platform::SceneObject& control) {
        Frame();  // lays out what was shown since the last frame
        const auto* rect = control.Get<platform::ui::RectTransform>();
        // A failed ASSERT leaves only Tap(); the calling test goes on.
        ASSERT_NE(rect, nullptr) << control.name();
        ASSERT_TRUE(control.activeInHierarchy()) << control.name() << " is not on screen";
        const platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
        // The move comes before the press in the same frame, so the pointer is already over the
        // control when it goes down. The release gets a frame of its own.
        Frame(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Frame(platform::InputEvent::PointerUp(at));
    }
    void Tap(const platform::Component& control) { Tap(control.object()); }
    static bool Shown(const platform::SceneObject* object) { return object && object->activeInHierarchy(); }

    // A rewarded video loaded and waiting; `verified` says whether its reward will be granted.
    void VideoReady(bool verified) {
        std::string why;
        platform::AdSettings::Set("verifyRate", verified ? "1" : "0", why);
        BaseAd& ad = LocalAdManager::Instance();
        ad.Initialize();
        // A video may already be waiting, in which case no second one is requested. The callbacks
        // are empty because readiness is polled below.
        if (!ad.IsRewardVideoReady()) ad.LoadRewardedVideo([] {}, [] {});
        ASSERT_TRUE(Until([&] { return ad.IsRewardVideoReady(); }));
    }
    // Frames until the network is idle and what it handed to the game thread has run.
    bool Settle() {
        // Both conditions are needed: an idle network may still have results queued for the game
        // thread.
        return Until([] { return platform::AdSdk::Idle() && platform::MainThread::Pending() == 0; });
    }
    // Runs a frame before the first check, so at least one frame passes even if the condition
    // already holds or `seconds` is 0. The limit is measured on the real clock, not in game time,
    // and the short sleep gives other threads room to work. Returns false once the time is up.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            Frame();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    platform::SceneObject* canvasObject = nullptr;
    platform::ui::Canvas* canvas = nullptr;

private:
    bool wasHeadless_;
};

}  // namespace gyre::testing
