/*
 * Keeps a turret facing the aircraft and empties its pods in list order on a fixed countdown.
 * Update turns the joints first and only then checks for the end of the level, so the turret goes
 * on tracking after firing has stopped. Fire moves the pod index on, spawns a missile at the pod's
 * pose, gives it this rack's flight values and hides the pod.
 */
#include "enemies/EnemyMissleLauncher.h"

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "enemies/EnemyAim.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyMissleLauncher>("EnemyMissleLauncher");
}

void EnemyMissleLauncher::Reflect(platform::FieldVisitor& v) {
    v.Field("rotatorH", rotatorH);
    v.Field("rotatorV", rotatorV);
    v.Field("misslePods", misslePods);
    v.Field("misslePrefab", misslePrefab);
    v.Field("audioFire", audioFire);
    v.Field("aleartTime", aleartTime);
    v.Field("shootInterval", shootInterval);
    v.Field("missleMaxSpeed", missleMaxSpeed);
    v.Field("missleAcc", missleAcc);
    v.Field("missleDirLerp", missleDirLerp);
}

// The first launch comes after one full interval, not at once.
void EnemyMissleLauncher::Start() { shootTimer = shootInterval; }

void EnemyMissleLauncher::Update() {
    GameManager* level = GameManager::instance.get();
    if (gyre::Patroller* aircraft = level ? level->Patroller() : nullptr) {
        const platform::Vec3 target = aircraft->transform().position();
        if (rotatorH) rotatorH->transform().rotation(YawOnlyLook(rotatorH->transform().position(), target));
        if (rotatorV) {
            platform::Transform& v = rotatorV->transform();
            v.rotation(PitchLook(v.position(), target, v.rotation()));
        }
    }
    // An ended level launches nothing more; a revive lets the rack go on where it stopped.
    if (level && level->IsGameOver()) return;
    shootTimer -= world().time().deltaTime();
    // The countdown restarts from the full interval and drops any overshoot: with an interval of
    // 3, a timer at -0.03 goes back to 3, not 2.97.
    if (shootTimer <= 0) {
        shootTimer = shootInterval;
        Fire();
    }
}

void EnemyMissleLauncher::Fire() {
    if (missleIndex >= static_cast<int>(misslePods.size())) return;
    platform::SceneObject* pod = misslePods[static_cast<std::size_t>(missleIndex)].get();
    // Advanced before the pod is checked, so an empty reference costs one launch turn instead of
    // blocking the pods after it.
    ++missleIndex;
    if (!pod) return;
    const platform::Transform& at = pod->transform();
    if (platform::SceneObject* made = SpawnPooled(world(), misslePrefab, at.position(), at.rotation())) {
        // Before the missile's own start step (or, taken again from the pool, its next update) reads them.
        if (EnemyBulletMissle* missle = made->Get<EnemyBulletMissle>()) {
            missle->speed = missleMaxSpeed;
            missle->acc = missleAcc;
            missle->dirLerp = missleDirLerp;
        }
    }
    pod->SetActive(false);
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(transform().position(), audioFire.get(), 1);
}

}  // namespace gyre
