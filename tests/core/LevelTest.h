#pragma once
// A hand-built level in a test world: the shipped content and layers, an in-memory store, a level
// controller with its aircraft (three muzzles), a target area, a debris area, a main camera and a
// time manager. A screen controller with the
// pages and labels the level reaches shows what the level told it.
#include <memory>
#include <string>
#include <vector>

#include "../progress/ProgressTest.h"
#include "combat/Bullet.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "core/TimeManager.h"
#include "platform/content/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "progress/WeaponData.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "tween/TweenAlpha.h"

namespace gyre::testing {

// The level's screen: a controller that stays out of the start-up (the tests arm the slots
// themselves) with the pages and labels the level controller reaches, and what they were told.
struct LevelScreen {
    UIGame* ui = nullptr;
    UIPage* pageGame = nullptr;
    int successes = 0, failures = 0;
    platform::ui::Text* shieldText = nullptr;
    TweenAlpha* damageMarker = nullptr;

    void Make(platform::World& world) {
        platform::SceneObject& root = world.CreateObject("UI Root");
        ui = &root.Add<UIGame>();
        ui->enabled(false);
        pageGame = &Page(world, root, "Page Game");
        ui->pageGame = pageGame;
        UIPage& succeeded = Page(world, root, "Page Succeeded");
        succeeded.onIn.AddListener([this] { ++successes; });
        ui->pageSucceeded = &succeeded;
        UIPage& failed = Page(world, root, "Page Failed");
        failed.onIn.AddListener([this] { ++failures; });
        ui->pageFailed = &failed;
        shieldText = &world.CreateObject("Shield Count", &root.transform()).Add<platform::ui::Text>();
        ui->shieldCountText = shieldText;
        damageMarker = &world.CreateObject("Damage Marker", &root.transform()).Add<TweenAlpha>();
        damageMarker->valueIn = 0;
        damageMarker->valueOut = 0.6f;
        ui->damageMarker = damageMarker;
    }
    // Whether the damage marker flashed since the last look.
    bool Flashed() {
        const bool flashed = damageMarker->curValue == damageMarker->valueOut;
        damageMarker->ForceSetState(true);
        return flashed;
    }
    static UIPage& Page(platform::World& world, platform::SceneObject& root, const std::string& name) {
        UIPage& page = world.CreateObject(name, &root.transform()).Add<UIPage>();
        page.activeWhenIn = true;
        return page;
    }
};

class LevelTest : public ProgressTest {
protected:
    LevelTest() {
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Screen::Size(1280, 720);
        platform::Input::Reset();
        screen.Make(world);
    }

    // The level with the given target-area children; its start step runs on the first frame.
    GameManager& MakeLevel(const std::vector<std::string>& targets = {}) {
        platform::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.transform().position({0, 60, -60});
        cameraObject.transform().rotation(platform::LookRotation(platform::Vec3{0, -1, 1}));
        camera = &cameraObject.Add<platform::Camera>();
        world.CreateObject("Camera Manager").Add<CameraManager>().main = camera;
        timeManager = &world.CreateObject("Time Manager").Add<TimeManager>();
        timeManager->bulletTimeCurve = platform::Curve::Linear(0, 0.2f, 1, 1);

        targetArea = &world.CreateObject("Target Area");
        for (const std::string& name : targets) world.CreateObject(name, &targetArea->transform());
        debrisArea = &world.CreateObject("Debris Area");

        platform::SceneObject& root = world.CreateObject("Game Manager");
        platform::SceneObject& aircraftObject = world.CreateObject("Patroller", &root.transform());
        aircraft = &aircraftObject.Add<Patroller>();
        aircraft->startHeight = 50;
        aircraft->heightLerpSpeed = 1;
        aircraft->muzzle = &world.CreateObject("Muzzle", &aircraftObject.transform());
        aircraft->muzzleL = &world.CreateObject("Muzzle L", &aircraftObject.transform());
        aircraft->muzzleR = &world.CreateObject("Muzzle R", &aircraftObject.transform());
        aircraft->muzzle->transform().localPosition({0, -1, 2});
        aircraft->muzzleL->transform().localPosition({-2, -1, 1});
        aircraft->muzzleR->transform().localPosition({2, -1, 1});

        level = &root.Add<GameManager>();
        level->targetArea = targetArea;
        level->debrisArea = debrisArea;
        level->hoverHeight = 20;
        level->hoverRadius = 40;
        level->hoverSpeed = 0.5f;
        return *level;
    }

    // A weapon record of the test's own, firing the shipped machine-gun projectile.
    static std::shared_ptr<WeaponData> Weapon(int ammoPerClip, int bulletPerShot, float fireInterval = 0.2f,
                                              float reloadTime = 1.0f) {
        auto weapon = std::make_shared<WeaponData>();
        weapon->name = "Test Gun";
        weapon->ammoPerClip = ammoPerClip;
        weapon->bulletPerShot = bulletPerShot;
        weapon->fireInterval = fireInterval;
        weapon->reloadTime = reloadTime;
        weapon->bulletPrefab = "PF Bullet Machine Gun";
        return weapon;
    }

    void Arm(std::vector<std::shared_ptr<WeaponData>> slots) {
        level->weapons.clear();
        for (auto& weapon : slots) level->weapons.push_back(WeaponInfo{weapon, 0, {}});
        level->ApplyWeapons();
    }

    // Projectiles in flight now (created or taken from their pool, and not yet removed or given back).
    std::vector<platform::SceneObject*> Projectiles() const {
        std::vector<platform::SceneObject*> found;
        for (platform::SceneObject* root : world.roots()) {
            if (root->Get<Bullet>() && root->activeSelf() && !root->IsDestroying()) found.push_back(root);
        }
        return found;
    }

    LevelScreen screen;
    platform::Camera* camera = nullptr;
    TimeManager* timeManager = nullptr;
    platform::SceneObject* targetArea = nullptr;
    platform::SceneObject* debrisArea = nullptr;
    Patroller* aircraft = nullptr;
    GameManager* level = nullptr;
};

}  // namespace gyre::testing
