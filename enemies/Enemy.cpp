/*
 * Runs a soldier from being alerted to being killed, and back again when a pool hands it out once
 * more. While it is alive and alerted, PostUpdate takes the attack pose after a drawn delay, faces
 * the level's aircraft and lets BurstFire decide when Shoot is called. Die changes the look, drops
 * the figure limp and reports the kill; StartOver undoes those changes and Begin draws new random
 * values. StartOver must come before Begin, because it clears the animator parameters and the
 * timer that Begin sets.
 */
#include "enemies/Enemy.h"

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "effects/FXRagdoll.h"
#include "effects/FXUtils.h"
#include "enemies/EnemyAim.h"
#include "enemies/EnemyBullet.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"
#include "progress/DataManager.h"
#include "progress/TextUtils.h"
#include "enemies/BurstFire.h"
#include "progress/VectorUtils.h"
#include "screens/UIGame.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Enemy>("Enemy");

gyre::Patroller* LevelPatroller() {
    GameManager* level = GameManager::instance.get();
    return level ? level->Patroller() : nullptr;
}
}  // namespace

void Enemy::Reflect(platform::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("fxRagdoll", fxRagdoll);
    v.Field("outline", outline);
    v.Field("renderer", renderer);
    v.Field("matDead", matDead);
    v.Field("head", head);
    v.Field("weapon", weapon);
    v.Field("bloodFxPrefab", bloodFxPrefab);
    v.Field("bloodGreenFxPrefab", bloodGreenFxPrefab);
    v.Field("burnFxPrefab", burnFxPrefab);
    v.Field("audioDie", audioDie);
    v.Field("raycastMask", raycastMask);
    v.Field("onAttackReactionTimeRange", onAttackReactionTimeRange);
    v.Field("animationSpeedMultiplier", animationSpeedMultiplier);
    v.Field("idleAction", idleAction);
    v.Field("onAttackAction", onAttackAction);
    v.Field("canShoot", canShoot);
    v.Field("shootTime", shootTime);
    v.Field("shootInterval", shootInterval);
    v.Field("fireInterval", fireInterval);
}

void Enemy::Start() {
    patrollerLayer_ = platform::Layers::NameToLayer("Patroller");
    mask_ = raycastMask.empty() ? platform::Layers::kDefaultRaycastLayers : platform::Layers::Mask(raycastMask);
    Begin();
    begun_ = true;
}

void Enemy::OnActivate() {
    // Only a pool activates a pooled soldier again, and only to hand it out anew; one that fell
    // before its first step has that step still to come.
    if (!platform::Pool::Pooled(object()) || (!begun_ && !isDead)) return;
    StartOver();
    // Without a first step yet, Start is still to come and will call Begin itself.
    if (begun_) Begin();
}

void Enemy::StartOver() {
    isDead = false;
    isAlerted = false;
    isShooting = false;
    onAttackReactionTimer = 0;
    fireTimer = 0;
    shootTimer = 0;
    burnTimer = 0;
    if (FXUtils* fire = burnFX.get()) world().Destroy(fire->object());
    burnFX = {};
    // Die sets this flag, so a soldier that never fell keeps its look without its outline or
    // material being touched.
    if (changed_) {
        changed_ = false;
        if (outline) outline->enabled(outlined_);
        if (platform::MeshRenderer* body = renderer.get()) living_.PutOn(*body, livingMaterial_);
    }
    if (Animator* a = animator.get()) a->StartOver();
    if (fxRagdoll) fxRagdoll->StartOver();
    if (weapon) weapon->StartOver();
}

void Enemy::Begin() {
    if (Animator* a = animator.get()) {
        a->SetFloat("Offset", world().random().Value());
        a->SetFloat("SpeedMultiplier", VectorUtils::Random(animationSpeedMultiplier));
        a->SetInteger("IdleIndex", static_cast<int>(idleAction));
    }
    onAttackReactionTime = VectorUtils::Random(onAttackReactionTimeRange);
    shootTimer = VectorUtils::Random(shootInterval);
}

bool Enemy::HasSightOfPatroller() const {
    const gyre::Patroller* aircraft = LevelPatroller();
    if (!aircraft) return false;
    const platform::Vec3 from = head ? head->transform().position() : transform().position();
    const platform::Vec3 d = aircraft->transform().position() - from;
    // A zero vector cannot be normalised, so standing at the same point counts as no sight.
    if (glm::dot(d, d) <= 0) return false;
    const auto hit = world().Service<platform::PhysicsWorld>().Raycast(from, glm::normalize(d), kSightDistance, mask_);
    // The ray stops at the first collider in mask_, so a wall in that mask blocks the view; the
    // mask must also hold the Patroller layer or this never returns true.
    return hit && hit->collider && hit->collider->object().layer() == patrollerLayer_;
}

void Enemy::PostUpdate() {
    if (isDead || !isAlerted) return;
    const float dt = world().time().deltaTime();
    onAttackReactionTimer += dt;
    // Only the pose waits for the reaction time; the aiming and firing below do not.
    if (onAttackReactionTimer > onAttackReactionTime) {
        if (Animator* a = animator.get()) a->SetInteger("OnAttackIndex", static_cast<int>(onAttackAction));
    }
    if (!weapon || !canShoot) return;
    const gyre::Patroller* aircraft = LevelPatroller();
    if (!aircraft) return;
    const platform::Transform& target = aircraft->transform();
    // The body turns first, so the gun's position is read after any shift that turn gives it.
    transform().rotation(YawOnlyLook(transform().position(), target.position()));
    platform::Transform& gun = weapon->transform();
    gun.rotation(PitchLook(gun.position(), target.position(), gun.rotation()));

    // Sight is tested only when a burst is due, so a running burst goes on behind cover. A failed
    // test still draws from shootTime: with 2 s drawn, the next try comes about 2 s later.
    BurstFire{isShooting, shootTimer, fireTimer}.Step(
        dt, shootInterval, shootTime, fireInterval, [&] { Shoot(target); }, [&] { return HasSightOfPatroller(); });
}

void Enemy::Shoot(const platform::Transform& patroller) {
    const platform::Vec3 p = patroller.position();
    const platform::Vec3 m = weapon->muzzle ? weapon->muzzle->transform().position() : weapon->transform().position();
    // Negative means not looked up yet; the speed is then kept for later shots.
    if (bulletSpeed_ < 0) bulletSpeed_ = EnemyBullet::SpeedOf(weapon->bulletPrefab);
    const float bulletSpeed = bulletSpeed_;
    // At 100 units and bullet speed 50 the lead is 2 s; with a hover speed of 5 the aim moves 10
    // units against the aircraft's right.
    const float lead = bulletSpeed > 0 ? glm::length(p - m) / bulletSpeed : 0;
    const GameManager* level = GameManager::instance.get();
    const float hover = level ? level->HoverLinearSpeed() : 0;
    const platform::Vec3 aim = p - patroller.right() * hover * lead;
    weapon->Fire(aim - m);
}

void Enemy::IsDead(bool value) {
    // Only true on a living soldier has an effect; coming back to life goes through StartOver.
    if (value == isDead) return;
    if (value) Die();
}

void Enemy::Die() {
    isDead = true;
    // The living look is noted before the outline and material change, since StartOver has nothing
    // else to restore them from.
    if (!changed_) {
        changed_ = true;
        outlined_ = outline ? outline->enabled() : true;
        if (renderer) livingMaterial_ = renderer->material;
    }
    if (weapon) weapon->IsDead(true);
    if (outline) outline->enabled(false);
    if (fxRagdoll) fxRagdoll->EnableRagdoll(true);
    if (renderer && !matDead.empty()) dead_.PutOn(*renderer, matDead);

    const platform::Vec3 headPos = head ? head->transform().position() : transform().position();
    const platform::TemplateRef* blood = &bloodFxPrefab;
    switch (DataManager::GlobalData().bloodType) {
        case GlobalData::BloodType::Green: blood = &bloodGreenFxPrefab; break;
        case GlobalData::BloodType::None: blood = nullptr; break;
        default: break;
    }
    // Deaths come many a second: the spray goes back to its pool when it has played.
    if (blood) SpawnPooled(world(), *blood, headPos, platform::kIdentityQuat);

    // Screen, level and audio are each optional: a missing one drops only its own part of the
    // report.
    if (UIGame* hud = UIGame::instance.get()) {
        hud->AddPureText(TextUtils::Loc("enemy_killed"));
        hud->AddHitMarker(headPos);
    }
    if (GameManager* level = GameManager::instance.get()) level->EnemyKillCount(level->EnemyKillCount() + 1);
    if (AudioCenter* audio = AudioCenter::Instance()) {
        audio->Play("UI Kill Marker");
        audio->Play(transform().position(), audioDie.get(), 1);
    }
}

void Enemy::Burn(float time) {
    // Burn(3) then Burn(2) with the timer at 0 makes one fire and a timer of 5, since only a timer
    // at 0 or below lights a new one.
    if (burnTimer <= 0) {
        if (platform::SceneObject* fx = SpawnTemplateAt(world(), burnFxPrefab, transform())) {
            burnFX = fx->Get<FXUtils>();
            platform::ParticleSystem* emitter = fx->GetInChildren<platform::ParticleSystem>();
            platform::MeshFilter* body = renderer ? renderer->filter() : nullptr;
            // The mesh shape needs both; without a body the emitter keeps the shape it was spawned
            // with.
            if (emitter && body) {
                emitter->shape = platform::ParticleShape::Mesh;
                emitter->shapeMesh = body;
            }
        }
    }
    burnTimer += time;
}

}  // namespace gyre
