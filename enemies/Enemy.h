#pragma once
// A soldier of the target area. It idles until the level is alerted, then turns towards the
// aircraft and, with a gun, fires bursts led against the aircraft's circling. One hit kills it:
// it goes limp as a ragdoll, bleeds and counts as a kill. One made by a pool (Pool::Spawn) and
// taken again starts over as authored: alive, at its post, its gun and helmet on.
#include <array>
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "enemies/Animator.h"
#include "enemies/CachedMaterial.h"
#include "enemies/EnemyWeapon.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/Component.h"

namespace gyre {

class FXRagdoll;
class FXUtils;

class Enemy : public platform::Component {
public:
    enum class IdleAction { Idle = 0, Idle_Rifle = 1, Sitting = 2 };
    enum class AttackAction { None = 0, Shoot_Crouch = 1, Shoot_Prone = 2, Crouch = 3 };

    static constexpr float kSightDistance = 500;

    platform::Ref<Animator> animator;
    platform::Ref<FXRagdoll> fxRagdoll;
    platform::Ref<platform::Outline> outline;
    platform::Ref<platform::MeshRenderer> renderer;
    platform::AssetRef<platform::Material> matDead;
    platform::Ref<platform::SceneObject> head;
    platform::Ref<EnemyWeapon> weapon;  // may be empty: such a soldier never shoots
    platform::TemplateRef bloodFxPrefab;
    platform::TemplateRef bloodGreenFxPrefab;
    platform::TemplateRef burnFxPrefab;
    platform::RecordRef<AudioData> audioDie;
    std::vector<std::string> raycastMask;  // layer names the sight ray may hit
    platform::Range onAttackReactionTimeRange{0.2f, 0.6f};
    platform::Range animationSpeedMultiplier{0.9f, 1.1f};
    IdleAction idleAction = IdleAction::Idle;
    AttackAction onAttackAction = AttackAction::None;
    bool canShoot = true;
    platform::Range shootTime{1, 2};
    platform::Range shootInterval{1, 2};
    float fireInterval = 0.2f;

    float onAttackReactionTime = 0;
    float onAttackReactionTimer = 0;
    float fireTimer = 0;
    float shootTimer = 0;
    bool isShooting = false;
    float burnTimer = 0;
    platform::Ref<FXUtils> burnFX;
    bool isDead = false;
    bool isAlerted = false;

    bool IsDead() const { return isDead; }
    // Writing true the first time runs the death.
    void IsDead(bool value);
    bool IsAlerted() const { return isAlerted; }
    void IsAlerted(bool value) { isAlerted = value; }
    // The first thing a ray from the head towards the aircraft meets is the aircraft.
    bool HasSightOfPatroller() const;
    // Sets the soldier burning (once) and adds to its burn time.
    void Burn(float time);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    // What Start sets up: the animation's spread, the reaction time and the first burst's wait.
    void Begin();
    // Alive again as authored: the counters, timers, materials, outline, gun and ragdoll.
    void StartOver();
    void Die();
    void Shoot(const platform::Transform& patroller);
    unsigned mask_ = 0;
    int patrollerLayer_ = -1;
    float bulletSpeed_ = -1;  // of the gun's bullet template, read at the first shot
    bool begun_ = false;
    // What death changed, as it was before: the body's material and the outline's switch.
    platform::AssetRef<platform::Material> livingMaterial_;
    CachedMaterial living_, dead_;
    bool outlined_ = true;
    bool changed_ = false;  // the two above hold what death changed
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::Enemy::IdleAction> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Idle", 0}, {"Idle_Rifle", 1}, {"Sitting", 2}}};
};
template <>
struct platform::EnumNames<gyre::Enemy::AttackAction> {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"None", 0}, {"Shoot_Crouch", 1}, {"Shoot_Prone", 2}, {"Crouch", 3}}};
};
