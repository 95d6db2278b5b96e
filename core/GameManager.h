#pragma once
// The controller of one running level: the aircraft on its hover circle, the weapon slots and
// firing, alerting the enemies, the kill and vehicle counters with the win test, pause and game
// over. Reached through `GameManager::instance`.
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "audio/AudioUnit.h"
#include "core/RuntimeWeaponInfo.h"
#include "core/WeaponInfo.h"
#include "effects/PlayerAim.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace gyre {

class FXWeaponFiring;
class Patroller;

class GameManager : public platform::Component {
public:
    static constexpr int kMaxAmmo = 2147483647;

    static inline platform::Ref<GameManager> instance;

    float curHoverRadian = 0;
    platform::Vec3 curHoverPos{0, 0, 0};
    float fireIntervalTimer = 0;
    platform::Ref<FXWeaponFiring> firingFX_L;
    platform::Ref<FXWeaponFiring> firingFX_R;
    platform::Ref<AudioUnit> auFiringLoop;
    int leftRightAlt = 1;
    std::string levelName;
    std::vector<WeaponInfo> weapons;
    float hoverHeight = 20;
    float hoverRadius = 40;
    float hoverSpeed = 0.2f;   // radians per second
    float aimHeight = 0;
    platform::Ref<platform::SceneObject> targetArea;
    platform::Ref<platform::SceneObject> debrisArea;
    platform::RecordRef<AudioData> audioBGM;
    platform::Ref<gyre::Patroller> patroller;
    bool isFiring = false;
    int curWeaponIndex = 0;
    bool isEnemyAlerted = false;
    int enemyKillCount = 0;
    int vehicleDestroyCount = 0;
    // Parallel to `weapons`; an empty entry for a slot without a weapon.
    std::vector<std::optional<RuntimeWeaponInfo>> runtimeWeapons;
    bool enableGreenScreen = false;
    bool isGamePaused = false;
    bool isGameOver = false;
    platform::Vec3 playerAimDir{0, 0, 1};
    int enemyCount = 0;
    int vehicleCount = 0;

    // Looked up among the descendants on first read, then kept.
    gyre::Patroller* Patroller();

    bool IsFiring() const { return isFiring; }
    void IsFiring(bool value);
    int CurWeaponIndex() const { return curWeaponIndex; }
    void CurWeaponIndex(int value);
    bool IsEnemyAlerted() const { return isEnemyAlerted; }
    void IsEnemyAlerted(bool value);
    int EnemyKillCount() const { return enemyKillCount; }
    void EnemyKillCount(int value);
    int VehicleDestroyCount() const { return vehicleDestroyCount; }
    void VehicleDestroyCount(int value);
    int EnemyCount() const { return enemyCount; }
    void EnemyCount(int value);
    int VehicleCount() const { return vehicleCount; }
    void VehicleCount(int value);
    bool EnableGreenScreen() const { return enableGreenScreen; }
    void EnableGreenScreen(bool value);
    bool IsGamePaused() const { return isGamePaused; }
    void IsGamePaused(bool value);
    bool IsGameOver() const { return isGameOver; }
    void IsGameOver(bool value);
    float HoverLinearSpeed() const;
    platform::Vec3 PlayerAimDir() const { return playerAimDir; }
    bool DebugMode() const;

    void CheckLevelPassed();
    void UpdatePatrollerPos();
    void SetHasSound(bool has);
    void SetHasHaptic(bool has);

    // Firing and the slots.
    void ApplyWeapons();
    void Fire();
    // Spawns one projectile from `muzzle` (the centre muzzle when null) aimed at the point under
    // the pointer plus `targetOffset`; returns its flight direction.
    platform::Vec3 Fire_Internal(platform::SceneObject* muzzle, platform::Vec3 targetOffset);

    // The selected slot's weapon, or nullptr.
    const WeaponData* CurrentWeapon() const;
    // How the level ended, and when (game seconds), for the run report.
    enum class Outcome { Running, Won, Lost };
    Outcome LevelOutcome() const { return outcome_; }
    float OutcomeSeconds() const { return outcomeSeconds_; }
    // Shots fired in this level.
    int ShotCount() const { return shotCount_; }

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHPChanged(float hp);
    void StartFiringEffects(const WeaponData& weapon);
    // Turns the muzzle effects along the last projectiles' flight; the right one where given.
    void AimFiringEffects(platform::Vec3 left, std::optional<platform::Vec3> right);
    void StopFiringEffects();
    const WeaponData* SlotWeapon(int slot) const;
    // Hands the aim to effects that follow it.
    struct Aim : PlayerAim {
        const GameManager* owner = nullptr;
        platform::Vec3 playerAimDir() const override { return owner->playerAimDir; }
    };
    Aim aim_;
    Outcome outcome_ = Outcome::Running;
    float outcomeSeconds_ = 0;
    int shotCount_ = 0;
    bool reportedMissingProjectile_ = false;  // a weapon that cannot make its projectile is logged once
};

}  // namespace gyre
