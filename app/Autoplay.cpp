#include "app/Autoplay.h"

#include <limits>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "core/WeaponSlots.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/EnemyMachineGunner.h"
#include "enemies/EnemyMissleLauncher.h"
#include "enemies/EnemyTarget.h"
#include "platform/app/LaunchSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "screens/UIGame.h"

namespace gyre {
namespace {

// Where on a target to aim: a little above its root, which sits on the ground.
constexpr float kAimLift = 0.8f;

bool Alive(const platform::SceneObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return false;
    if (const auto* soldier = object.Get<Enemy>()) return !soldier->isDead;
    if (const auto* target = object.GetInChildren<EnemyTarget>()) return !target->destroyed;
    return object.Get<EnemyMachineGunner>() != nullptr;
}

bool OnScreen(const platform::Camera& camera, platform::Vec3 world, platform::Vec2& screen) {
    const platform::Vec3 p = camera.WorldToScreenPoint(world);
    if (p.z <= 0) return false;
    const platform::Vec2 size = platform::Screen::size();
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) return false;
    screen = {p.x, p.y};
    return true;
}

}  // namespace

void Autoplay::RegisterSettings() {
    platform::LaunchSettings::Register("autoplay", [this](const std::string& key, const std::string& value, std::string& why) {
        if (key != "fire" && key != "minor") {
            why = "unknown setting \"autoplay." + key + "\"";
            return false;
        }
        if (value != "true" && value != "false") {
            why = "autoplay." + key + " takes true or false, not \"" + value + "\"";
            return false;
        }
        (key == "fire" ? fire : gate_.minor) = value == "true";
        return true;
    });
}

bool Autoplay::PickTarget(platform::World& world, GameManager& level, platform::Vec2& screen) const {
    CameraManager* cameras = CameraManager::instance.get();
    if (!cameras || !cameras->main) return false;
    const platform::Camera& camera = *cameras->main;
    Patroller* aircraft = level.Patroller();
    const platform::Vec3 from = aircraft ? aircraft->transform().position() : platform::Vec3{0, 0, 0};

    float best = std::numeric_limits<float>::max();
    bool found = false;
    const auto consider = [&](platform::Vec3 point) {
        platform::Vec2 at;
        const float distance = glm::distance(from, point);
        if (distance >= best || !OnScreen(camera, point, at)) return;
        best = distance;
        screen = at;
        found = true;
    };
    // Incoming missiles first: they hurt whatever the shields.
    for (platform::SceneObject* root : world.roots()) {
        const auto* missile = root->Get<EnemyBulletMissle>();
        if (missile && !missile->destroyed && !root->IsDestroying()) consider(root->transform().position());
    }
    if (found) return true;
    if (!level.targetArea) return false;
    // Then whatever shoots (soldiers, nests, missile racks), then the rest.
    for (const bool shooters : {true, false}) {
        for (const platform::Transform* child : level.targetArea->transform().children()) {
            const platform::SceneObject& target = child->object();
            const bool shoots = target.Get<Enemy>() || target.Get<EnemyMachineGunner>() || target.Get<EnemyMissleLauncher>();
            if (shoots == shooters && Alive(target)) consider(child->position() + platform::Vec3{0, kAimLift, 0});
        }
        if (found) return true;
    }
    return found;
}

void Autoplay::Press(GameManager& level, platform::Vec2 at) {
    platform::Input::Current().Push(platform::InputEvent::PointerDown(at));
    holding_ = true;
    if (!UIGame::instance) level.IsFiring(true);
}

void Autoplay::Release(GameManager& level) {
    platform::Input::Current().Push(platform::InputEvent::PointerUp());
    holding_ = false;
    if (!UIGame::instance && level.isFiring) level.IsFiring(false);
}

bool Autoplay::ChooseReadySlot(GameManager& level) {
    const auto ready = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return i < level.runtimeWeapons.size() && level.runtimeWeapons[i] && level.runtimeWeapons[i]->ammoCur >= 1 &&
               level.runtimeWeapons[i]->reloadTimer <= 0;
    };
    if (ready(level.curWeaponIndex)) return true;
    for (int slot = 0; slot < static_cast<int>(level.runtimeWeapons.size()); ++slot) {
        if (ready(slot)) {
            level.CurWeaponIndex(slot);
            return true;
        }
    }
    return false;
}

void Autoplay::Run(platform::World& world, float) {
    pointer_.Run();
    if (gate_.Run(world, pointer_)) {
        if (holding_ && GameManager::instance) Release(*GameManager::instance);
        return;
    }
    GameManager* level = GameManager::instance.get();
    if (!level) return;
    if (prepared_.get() != level) {
        prepared_ = level;
        holding_ = false;
        if (!UIGame::instance) {
            WeaponSlots::Fill(*level);
            level->ApplyWeapons();
        }
    }
    if (level->isGameOver) {
        if (holding_) Release(*level);
        return;
    }
    platform::Vec2 at;
    const bool target = PickTarget(world, *level, at);
    if (target) platform::Input::Current().Push(platform::InputEvent::PointerMove(at));
    if (!fire) return;
    // The clip ran dry: the level stopped firing by itself, so let go.
    if (holding_ && !level->isFiring) Release(*level);
    if (holding_ && !target) Release(*level);
    if (!holding_ && target && ChooseReadySlot(*level)) Press(*level, at);
}

}  // namespace gyre
