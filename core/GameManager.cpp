/*
 * Runs a level from set-up to its end. Creation prepares the weapons, ads and level set; start
 * counts the targets and ties HP changes to the screen. Each frame handles firing, then reloads,
 * then the aircraft's circling. Kill counts and HP changes come in from outside, and whichever
 * first finds the level finished fixes outcome_, which blocks the other until a revive sets it
 * back to running.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/LocalAdManager.h"
#include "audio/AudioCenter.h"
#include "combat/Bullet.h"
#include "core/CameraManager.h"
#include "core/HapticCenter.h"
#include "core/Patroller.h"
#include "core/TimeManager.h"
#include "effects/PlayerAim.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMachineGunner.h"
#include "platform/app/RunMode.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "progress/DataManager.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "screens/UIGame.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<GameManager>("GameManager")
                            .Method("ApplyWeapons", &GameManager::ApplyWeapons)
                            .Method("CheckLevelPassed", &GameManager::CheckLevelPassed);

// Looked up at each use instead of being kept, as there may be no game screen; callers test for
// null.
UIGame* Screen() { return UIGame::instance.get(); }
}  // namespace

void GameManager::Reflect(platform::FieldVisitor& v) {
    v.Field("levelName", levelName);
    v.Field("weapons", weapons);
    v.Field("hoverHeight", hoverHeight);
    v.Field("hoverRadius", hoverRadius);
    v.Field("hoverSpeed", hoverSpeed);
    v.Field("aimHeight", aimHeight);
    v.Field("targetArea", targetArea);
    v.Field("debrisArea", debrisArea);
    v.Field("audioBGM", audioBGM);
}

void GameManager::Create() {
    instance = this;
    // The owner is set before Provide makes aim_ reachable from outside. OnDestroy withdraws it
    // because aim_ is a member and dies with this object.
    aim_.owner = this;
    PlayerAim::Provide(&aim_);
    for (WeaponInfo& slot : weapons) slot.TakeAuthored();
    BaseAd& ads = LocalAdManager::Instance();
    ads.Initialize();
    world().time().targetFrameRate(60);
    LevelManager::Init();
    // The flag lives outside this object, so a set once chosen is kept when another level creates
    // a new manager. Debug mode takes set B without asking the remote configuration; otherwise 0,
    // 1 and 2 pick A, B and C.
    if (!PlayerManager::isLoadBonusBoss) {
        if (DataManager::GlobalData().debugMode) {
            LevelManager::SwitchToBTest();
            PlayerManager::isLoadBonusBoss = true;
        } else {
            const int variant = ads.LoadRemoteConfig().bonusboss;
            if (variant == 2) LevelManager::SwitchToCTest();
            if (variant == 1) LevelManager::SwitchToBTest();
            // A run after one in another set comes back to the authored one.
            if (variant == 0) LevelManager::SwitchToATest();
            // A negative value leaves the choice for the next level controller.
            if (variant >= 0) PlayerManager::isLoadBonusBoss = true;
        }
    }
    // Reported at each creation with a non-negative value, also when the set was chosen earlier.
    const int variant = ads.LoadRemoteConfig().bonusboss;
    if (variant >= 0) ads.ABTestBonusbossAnalysis(variant);
}

void GameManager::Start() {
    BaseAd& ads = LocalAdManager::Instance();
    ads.LoadInterstitialAd();
    ads.LoadRewardedVideo([] {}, [] {});
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(audioBGM.get());
    SetHasSound(PlayerManager::hasSound());
    SetHasHaptic(PlayerManager::hasHaptic());
    if (PlayerManager::enabledGreenScreen()) EnableGreenScreen(true);

    int enemies = 0, vehicles = 0;
    if (targetArea) {
        for (const platform::Transform* child : targetArea->transform().children()) {
            // The object's name decides: "Enemy" anywhere in it, in this exact case, makes an
            // enemy, and any other child is a vehicle. Renaming a target therefore changes what
            // the level needs for a win.
            if (child->object().name().find("Enemy") != std::string::npos) {
                ++enemies;
            } else {
                ++vehicles;
            }
        }
    }
    // These setters store the totals CheckLevelPassed compares with and show zero kills on the
    // screen. They do not run the win check, so an area without targets does not win at start.
    EnemyCount(enemies);
    VehicleCount(vehicles);

    // Begins at the aircraft's own height, from which UpdatePatrollerPos glides to hoverHeight.
    if (gyre::Patroller* aircraft = Patroller()) curHoverPos.y = aircraft->startHeight;
    if (UIGame* screen = Screen()) screen->CurrentHPBarValue(PlayerManager::currentHP() / static_cast<float>(PlayerManager::maxHP()));

    PlayerManager::currentHPSubject.Subscribe(object(), [this](float hp) { OnHPChanged(hp); });
    PlayerManager::reduceHPSubject.Subscribe(object(), [](float) {
        if (AudioCenter* audio = AudioCenter::Instance()) audio->Play("UI Damage Marker");
    });
    PlayerManager::currentShieldCountSubject.Subscribe(object(), [](int shields) {
        if (UIGame* screen = Screen()) screen->ShieldCountText(shields);
    });
}

void GameManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
    PlayerAim::Withdraw(&aim_);
}

void GameManager::Update() {
    const float dt = world().time().deltaTime();

    // The timer is the wait until the next shot. With an interval of 0.25 and frames of 0.1, a
    // shot leaves 0.15, then 0.05, then -0.05, so the next one comes on the third frame after it.
    // The overshoot is not carried over, as the timer is set afresh from the interval.
    float t = fireIntervalTimer;
    if (isFiring && t <= 0) {
        Fire();
        if (const WeaponData* weapon = CurrentWeapon()) t = weapon->fireInterval;
        fireIntervalTimer = t;
    }
    if (t > 0) fireIntervalTimer = t - dt;

    for (std::size_t i = 0; i < runtimeWeapons.size(); ++i) {
        auto& slot = runtimeWeapons[i];
        // A positive reloadTimer is what marks a slot as reloading; empty slots are skipped.
        if (!slot || slot->reloadTimer <= 0) continue;
        const int index = static_cast<int>(i);
        slot->reloadTimer -= dt;
        // With no reserve left the clip is not refilled. The timer still runs down, and the screen
        // is told the slot is out of ammunition.
        if (slot->ammoRest <= 0) {
            if (UIGame* screen = Screen()) screen->IsAmmoOut(index, true);
            continue;
        }
        const WeaponData* weapon = SlotWeapon(index);
        if (!weapon) continue;
        // The fraction still to go, not the part done: 0.5 seconds left of 2 gives 0.25.
        if (UIGame* screen = Screen()) screen->ReloadPercent(index, slot->reloadTimer / weapon->reloadTime);
        if (slot->reloadTimer <= 0) {
            slot->reloadTimer = 0;
            slot->ammoCur = weapon->ammoPerClip;
            slot->ammoRest -= weapon->ammoPerClip;
            if (UIGame* screen = Screen()) {
                screen->AmmoCur(index, slot->ammoCur);
                screen->AmmoRest(index, slot->ammoRest);
            }
        }
    }

    UpdatePatrollerPos();
    // Advanced after the aircraft is placed, so this step shows in the next frame.
    curHoverRadian += hoverSpeed * dt;
}

// Searches the children on first use and keeps the result; while none is found, each call searches
// again. Inside the class this method hides the type of the same name, hence the gyre:: qualifier.
gyre::Patroller* GameManager::Patroller() {
    if (!patroller) patroller = GetInChildren<gyre::Patroller>(true);
    return patroller.get();
}

void GameManager::UpdatePatrollerPos() {
    gyre::Patroller* aircraft = Patroller();
    // Sine for x and cosine for z trace a circle of hoverRadius around the world origin; an angle
    // of 0 lies on the positive z axis.
    const float x = std::sin(curHoverRadian) * hoverRadius;
    const float z = std::cos(curHoverRadian) * hoverRadius;
    const float speed = aircraft ? aircraft->heightLerpSpeed : 1.0f;
    // The clamp keeps a long frame from overshooting the target height. With speed 2 and a frame
    // of 0.1 the factor is 0.2, so a height of 20 heading for 10 becomes 18.
    const float factor = std::clamp(speed * world().time().deltaTime(), 0.0f, 1.0f);
    const float y = curHoverPos.y + (hoverHeight - curHoverPos.y) * factor;
    curHoverPos = {x, y, z};
    if (!aircraft) return;
    platform::Transform& t = aircraft->transform();
    t.position(curHoverPos);
    const platform::Vec3 look = platform::Vec3{0, aimHeight, 0} - curHoverPos;
    // Normalising a zero vector would give NaN, so an aircraft exactly at the aim point keeps its
    // rotation.
    if (glm::length(look) > 1e-6f) t.rotation(platform::LookRotation(glm::normalize(look)));
}

float GameManager::HoverLinearSpeed() const { return hoverRadius * std::sin(hoverSpeed); }

// Both conditions must hold, so outside a development run this is false even with the data flag
// set.
bool GameManager::DebugMode() const { return DataManager::GlobalData().debugMode && platform::RunMode::IsDevelopment(); }

// Takes the new total, not an increment. The total is stored before the check, so the last kill
// can end the level at once.
void GameManager::EnemyKillCount(int value) {
    enemyKillCount = value;
    if (UIGame* screen = Screen()) screen->EnemyKillCount(value);
    CheckLevelPassed();
}

void GameManager::VehicleDestroyCount(int value) {
    vehicleDestroyCount = value;
    if (UIGame* screen = Screen()) screen->VehicleDestroyCount(value);
    CheckLevelPassed();
}

void GameManager::EnemyCount(int value) {
    enemyCount = value;
    if (UIGame* screen = Screen()) screen->EnemyKillCount(0);
}

void GameManager::VehicleCount(int value) {
    vehicleCount = value;
    if (UIGame* screen = Screen()) screen->VehicleDestroyCount(0);
}

void GameManager::CheckLevelPassed() {
    // Both counts must match exactly: with 5 enemies and 2 vehicles, 5 kills and 1 wreck do not
    // end the level.
    if (enemyKillCount != enemyCount || vehicleDestroyCount != vehicleCount) return;
    // A level ends once: a projectile still in flight after a loss does not turn it into a win.
    if (outcome_ != Outcome::Running) return;
    IsEnemyAlerted(false);
    if (isFiring) IsFiring(false);
    isGameOver = true;
    outcome_ = Outcome::Won;
    outcomeSeconds_ = static_cast<float>(world().time().time());
    if (UIGame* screen = Screen()) screen->OnSuccess();
    if (TimeManager* slowMotion = TimeManager::instance.get()) slowMotion->StartBulletTime();
}

void GameManager::OnHPChanged(float hp) {
    if (hp <= 0) {
        // Once won or lost, a further zero (a missile that was still on its way) changes nothing.
        if (outcome_ != Outcome::Running) {
            if (UIGame* screen = Screen()) screen->CurrentHPBarValue(0);
            return;
        }
        IsEnemyAlerted(false);
        if (isFiring) IsFiring(false);  // lets go of the trigger: muzzle effect and loop end
        isGameOver = true;
        outcome_ = Outcome::Lost;
        outcomeSeconds_ = static_cast<float>(world().time().time());
        if (UIGame* screen = Screen()) {
            screen->OnFail();
            screen->CurrentHPBarValue(0);
        }
        return;
    }
    if (UIGame* screen = Screen()) screen->CurrentHPBarValue(hp / static_cast<float>(PlayerManager::maxHP()));
}

void GameManager::IsEnemyAlerted(bool value) {
    // Repeated calls with the same value stop here without walking the children. A soldier added
    // later is therefore not told by this method until the value changes.
    if (value == isEnemyAlerted) return;
    isEnemyAlerted = value;
    if (!targetArea) return;
    for (const platform::Transform* child : targetArea->transform().children()) {
        if (auto* soldier = child->object().Get<Enemy>()) soldier->isAlerted = value;
        // Once woken, a nest stays awake.
        if (auto* nest = child->object().Get<EnemyMachineGunner>()) nest->isAlerted = true;
    }
}

void GameManager::IsGamePaused(bool value) {
    isGamePaused = value;
    // Resuming sets the scale to 1, not to whatever it was before the pause.
    world().time().timeScale(value ? 0.0f : 1.0f);
}

// Passing false re-arms CheckLevelPassed and OnHPChanged through outcome_; without that a revived
// player could neither win nor lose.
void GameManager::IsGameOver(bool value) {
    if (value) {
        IsEnemyAlerted(false);
        if (isFiring) IsFiring(false);
    } else {
        // A revive: play goes on with the same counters.
        outcome_ = Outcome::Running;
    }
    isGameOver = value;
}

// Sound is switched off by volume alone; nothing is stopped, so switching it on needs no new Play
// call.
void GameManager::SetHasSound(bool has) {
    AudioCenter* audio = AudioCenter::Instance();
    if (!audio) return;
    audio->MusicVolume(has ? 1.0f : 0.0f);
    audio->SfxVolume(has ? 1.0f : 0.0f);
}

void GameManager::SetHasHaptic(bool has) {
    if (HapticCenter* haptics = HapticCenter::Instance()) haptics->enabled(has);
}

void GameManager::EnableGreenScreen(bool value) {
    enableGreenScreen = value;
    // Only enabling in debug mode alters the scene; any other call just records the flag.
    if (!DataManager::GlobalData().debugMode || !value) return;
    platform::SceneObject* base = world().FindRoot("PF Base Scene");
    // Without this root the camera is left unchanged as well.
    if (!base) return;
    if (platform::SceneObject* ground = base->Find("Ground")) {
        if (auto* renderer = ground->Get<platform::MeshRenderer>()) renderer->enabled(false);
    }
    if (CameraManager* cameras = CameraManager::instance.get(); cameras && cameras->main) {
        cameras->main->backgroundColor = platform::Color{0, 1, 0, 1};
        // The green is used only when the camera clears to a solid colour, so both settings are
        // needed.
        cameras->main->clearFlags = platform::CameraClearFlags::SolidColor;
    }
}

}  // namespace gyre
