#pragma once
// A hand-built level in a test world: the shipped content and layers, an in-memory store, a level
// controller with its aircraft (three muzzles), a target area, a debris area, a main camera and a
// time manager. A screen double records what the level tells the in-level screen.
#include <memory>
#include <string>
#include <vector>

#include "../progress/ProgressTest.h"
#include "combat/Bullet.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameScreen.h"
#include "core/Patroller.h"
#include "core/TimeManager.h"
#include "platform/content/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/render/Screen.h"
#include "progress/WeaponData.h"

namespace gyre::testing {

class ScreenRecorder : public GameScreen {
public:
    int successes = 0, failures = 0, markers = 0;
    std::vector<int> kills, vehicles;
    std::vector<float> hpBar;
    std::string shieldText;
    std::vector<int> ammoCur, ammoRest;
    std::vector<float> reloadPercent;
    bool ammoOut = false;

    void EnemyKillCount(int value) override { kills.push_back(value); }
    void VehicleDestroyCount(int value) override { vehicles.push_back(value); }
    void CurrentHPBarValue(float value) override { hpBar.push_back(value); }
    void ShieldCountText(std::string_view text) override { shieldText = text; }
    void FlashDamageMarker() override { ++markers; }
    void OnSuccess() override { ++successes; }
    void OnFail() override { ++failures; }
    void AmmoCur(int, int value) override { ammoCur.push_back(value); }
    void AmmoRest(int, int value) override { ammoRest.push_back(value); }
    void ReloadPercent(int, float value) override { reloadPercent.push_back(value); }
    void IsAmmoOut(int, bool value) override { ammoOut = value; }
};

class LevelTest : public ProgressTest {
protected:
    LevelTest() {
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Screen::Size(1280, 720);
        GameScreen::current = &screen;
        platform::Input::Reset();
    }
    ~LevelTest() override { GameScreen::current = nullptr; }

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

    // Projectiles alive now (created and not yet removed).
    std::vector<platform::SceneObject*> Projectiles() const {
        std::vector<platform::SceneObject*> found;
        for (platform::SceneObject* root : world.roots()) {
            if (root->Get<Bullet>() && !root->IsDestroying()) found.push_back(root);
        }
        return found;
    }

    ScreenRecorder screen;
    platform::Camera* camera = nullptr;
    TimeManager* timeManager = nullptr;
    platform::SceneObject* targetArea = nullptr;
    platform::SceneObject* debrisArea = nullptr;
    Patroller* aircraft = nullptr;
    GameManager* level = nullptr;
};

}  // namespace gyre::testing
