/*
 * Steers one frame of automatic play by pushing input events. Run first ends the key press and
 * click left from the frame before, then offers the frame to the gate, the shop and the screens;
 * if one of them claims it, the fight part is skipped. Otherwise PickTarget finds a screen point,
 * OnGameArea confirms that a press there would land on the game area, and the press is held over
 * many frames. holding_ and keyHeld_ carry that state between frames, so each press pushed here is
 * matched by a later release.
 */
#include "app/Autoplay.h"

#include <exception>
#include <limits>
#include <string>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/EnemyMachineGunner.h"
#include "enemies/EnemyMissleLauncher.h"
#include "enemies/EnemyTarget.h"
#include "platform/app/LaunchSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "widgets/UIClickCircleArea.h"

namespace gyre {
namespace {

// Where on a target to aim: a little above its root, which sits on the ground.
constexpr float kAimLift = 0.8f;

// The first kind found decides: a soldier by isDead, then a target part on the object or below it
// by destroyed. A machine gunner with neither counts as alive while its object is active, and an
// object with none of the three is no target.
bool Alive(const platform::SceneObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return false;
    if (const auto* soldier = object.Get<Enemy>()) return !soldier->isDead;
    if (const auto* target = object.GetInChildren<EnemyTarget>()) return !target->destroyed;
    return object.Get<EnemyMachineGunner>() != nullptr;
}

// The depth test comes first because a point behind the camera can still project to x and y inside
// the screen. The output is written only on success, so a failed call leaves the caller's point as
// it was.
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
    // The handler captures this object and writes its fields, so the object must outlive any call
    // of it.
    platform::LaunchSettings::Register("autoplay", [this](const std::string& key, const std::string& value, std::string& why) {
        if (key == "stages") {
            try {
                std::size_t used = 0;
                const int count = std::stoi(value, &used);
                // stoi stops at the first character it can't use, so the length is compared too:
                // "3x" gives 3 with used at 1 against a size of 2 and is refused. Text with no
                // number, or one too big for an int, throws and ends at the same message.
                if (used == value.size() && count > 0) {
                    stages = count;
                    return true;
                }
            } catch (const std::exception&) {
            }
            why = "autoplay.stages takes a whole number above 0, not \"" + value + "\"";
            return false;
        }
        // The assignment below treats any key that is not fire, shop or screens as minor, so a new
        // key must be added both here and there.
        if (key != "fire" && key != "minor" && key != "shop" && key != "screens") {
            why = "unknown setting \"autoplay." + key + "\"";
            return false;
        }
        if (value != "true" && value != "false") {
            why = "autoplay." + key + " takes true or false, not \"" + value + "\"";
            return false;
        }
        (key == "fire" ? fire : key == "shop" ? shop : key == "screens" ? screens : gate_.minor) = value == "true";
        return true;
    });
}

bool Autoplay::PickTarget(platform::World& world, GameManager& level, platform::Vec2& screen) const {
    CameraManager* cameras = CameraManager::instance.get();
    if (!cameras || !cameras->main) return false;
    const platform::Camera& camera = *cameras->main;
    Patroller* aircraft = level.Patroller();
    // With no aircraft, distances are measured from the world origin.
    const platform::Vec3 from = aircraft ? aircraft->transform().position() : platform::Vec3{0, 0, 0};

    float best = std::numeric_limits<float>::max();
    bool found = false;
    const auto consider = [&](platform::Vec3 point) {
        platform::Vec2 at;
        const float distance = glm::distance(from, point);
        // best drops only for points that pass OnScreen, so a near target off screen can't hide a
        // farther one in view. With distances 50 in view, 30 out of view and 40 in view, 50 is
        // taken, 30 is refused with best still 50, and 40 wins.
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
    // One missile in view ends the search, even if a soldier is nearer.
    if (found) return true;
    if (!level.targetArea) return false;
    // Then whatever shoots (soldiers, nests, missile racks), then the rest.
    for (const bool shooters : {true, false}) {
        // Only direct children of the target area are looked at; deeper objects count just through
        // the parts Alive finds below them.
        for (const platform::Transform* child : level.targetArea->transform().children()) {
            const platform::SceneObject& target = child->object();
            const bool shoots = target.Get<Enemy>() || target.Get<EnemyMachineGunner>() || target.Get<EnemyMissleLauncher>();
            if (shoots == shooters && Alive(target)) consider(child->position() + platform::Vec3{0, kAimLift, 0});
        }
        // The second pass starts only when nothing was found, so best is still at its maximum and
        // the remaining targets compete among themselves.
        if (found) return true;
    }
    return found;
}

// A press reaches the level only where a finger on the game area would: not on a control.
bool Autoplay::OnGameArea(platform::World& world, platform::Vec2 at) const {
    const UIGame* ui = UIGame::instance.get();
    if (!ui || !ui->pageGame) return false;
    const auto* events = world.FindService<platform::ui::UiEvents>();
    const platform::ui::RectTransform* hit = events ? events->Raycast(at) : nullptr;
    // The frontmost element must itself be the click area and lie under the game page. A button
    // drawn over the target is hit instead and makes this false, as does a world with no UI event
    // service.
    return hit && hit->object().Get<UIClickCircleArea>() && hit->transform().IsChildOf(ui->pageGame->transform());
}

void Autoplay::Press(platform::Vec2 at) {
    platform::Input::Current().Push(platform::InputEvent::PointerDown(at));
    holding_ = true;
}

void Autoplay::Release() {
    platform::Input::Current().Push(platform::InputEvent::PointerUp());
    holding_ = false;
}

// The slot widgets show which slot can fire; a key press takes another one.
bool Autoplay::ChooseReadySlot(GameManager& level) {
    // A negative slot turns into a huge unsigned value and fails the size test, so it counts as
    // not ready. An empty slot does too.
    const auto ready = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return i < level.runtimeWeapons.size() && level.runtimeWeapons[i] && level.runtimeWeapons[i]->ammoCur >= 1 &&
               level.runtimeWeapons[i]->reloadTimer <= 0;
    };
    if (ready(level.curWeaponIndex)) return true;
    static constexpr platform::Key keys[] = {platform::Key::Num1, platform::Key::Num2, platform::Key::Num3};
    // Slots are tried from 0 up and the first ready one wins; slot 0 goes with key Num1, as in the
    // table above.
    for (int slot = 0; slot < 3; ++slot) {
        if (ready(slot)) {
            platform::Input::Current().Push(platform::InputEvent::KeyDown(keys[slot]));
            keyHeld_ = keys[slot];
            return false;  // the screen takes the key this frame; fire from the next
        }
    }
    return false;
}

void Autoplay::Run(platform::World& world, float) {
    // Done before any early return below, so a slot key can't stay down while a page is showing.
    if (keyHeld_) {
        platform::Input::Current().Push(platform::InputEvent::KeyUp(*keyHeld_));
        keyHeld_.reset();
    }
    // This must come before the gate, shop and screens, which share the pointer: it refuses a new
    // click until the old press is released.
    pointer_.Run();
    shop_.enabled = shop;
    // The order is the priority, and evaluation stops at the first one that claims the frame. With
    // screens off, the shop is not run either, whatever its own setting says.
    if (gate_.Run(world, pointer_) || (screens && (shop_.Run(world, pointer_) || screens_.Run(world, pointer_)))) {
        if (holding_) Release();
        return;
    }
    GameManager* level = GameManager::instance.get();
    const UIGame* ui = UIGame::instance.get();
    if (!level || !ui || !ui->pageGame || !ui->pageGame->State() || level->isGameOver || level->isGamePaused) {
        if (holding_) Release();
        return;
    }
    platform::Vec2 at;
    // The point is set only when PickTarget succeeds, so it is read only when this is true.
    const bool target = PickTarget(world, *level, at) && OnGameArea(world, at);
    if (target) platform::Input::Current().Push(platform::InputEvent::PointerMove(at));
    if (!fire) return;
    // The clip ran dry: the level stopped firing by itself, so let go.
    if (holding_ && !level->isFiring) Release();
    // No target here also covers one that slid under a control, so the press isn't dragged across
    // buttons.
    if (holding_ && !target) Release();
    // A press released just above can be followed by a new one in the same frame. If another slot
    // had to be chosen, the press waits, and the readiness test runs again next frame.
    if (!holding_ && target && ChooseReadySlot(*level)) Press(at);
}

}  // namespace gyre
