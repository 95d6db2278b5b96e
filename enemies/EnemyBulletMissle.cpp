#include "enemies/EnemyBulletMissle.h"

#include <algorithm>

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "effects/FXUtils.h"
#include "enemies/EnemyTarget.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/render/ImpulseSource.h"
#include "platform/scene/World.h"
#include "progress/PlayerManager.h"
#include "widgets/UIHealthBar.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyBulletMissle>("EnemyBulletMissle")
                            .Method("Explode", &EnemyBulletMissle::Explode)
                            .Method("Destroy", &EnemyBulletMissle::Destroy);
}

void EnemyBulletMissle::Reflect(platform::FieldVisitor& v) {
    EnemyBullet::Reflect(v);
    v.Field("startSpeed", startSpeed);
    v.Field("acc", acc);
    v.Field("dirLerp", dirLerp);
    v.Field("explodeDis", explodeDis);
    v.Field("aimForward", aimForward);
    v.Field("aimOffsetMax", aimOffsetMax);
    v.Field("jetFx", jetFx);
    v.Field("explosionPrefab", explosionPrefab);
    v.Field("audioExplosion", audioExplosion);
}

void EnemyBulletMissle::Start() {
    Begin();
    begun_ = true;
}

void EnemyBulletMissle::OnActivate() {
    // Only a pool activates a pooled missile again, and only to launch it anew; one ended before
    // its first step has that step still to come.
    if (!platform::Pool::Pooled(object()) || (!begun_ && !destroyed)) return;
    destroyed = false;
    lifeTimer = 0;
    if (FXUtils* jet = jetFx.get()) jet->Rejoin();
    if (begun_) Begin();
}

void EnemyBulletMissle::Begin() {
    rb = Get<platform::Rigidbody>();
    curDir = transform().forward();
    if (GameManager* level = GameManager::instance.get()) {
        if (gyre::Patroller* aircraft = level->Patroller()) patroller = &aircraft->object();
    }
    platform::Random& random = world().random();
    aimOffset = {aimOffsetMax * random.Range(-1.0f, 1.0f) - aimForward, aimOffsetMax * random.Range(-1.0f, 1.0f)};
    curSpeed = startSpeed;
}

void EnemyBulletMissle::Update() {
    const float dt = world().time().deltaTime();
    if (curSpeed < speed) curSpeed += acc * dt;
    if (!patroller) return;  // nothing to home on outside a running level
    const platform::Transform& target = patroller->transform();
    aimPos = target.position() + target.right() * aimOffset.x + target.up() * aimOffset.y;
    const platform::Vec3 d = aimPos - transform().position();
    const float distance = glm::length(d);
    if (distance < explodeDis) Explode();
    if (distance > 0) curDir = glm::mix(curDir, d / distance, std::clamp(dirLerp * dt, 0.0f, 1.0f));
    if (rb) rb->velocity(curDir * curSpeed);
    if (glm::dot(curDir, curDir) > 0) transform().rotation(platform::LookRotation(curDir));
}

void EnemyBulletMissle::Explode() {
    // Once only: a missile that touches the aircraft in the frame its fuse goes off explodes once.
    if (destroyed) return;
    const platform::Vec3 at = transform().position();
    // Looked up before Destroy: lookups pass over components that are being destroyed.
    platform::ImpulseSource* shake = Get<platform::ImpulseSource>();
    SpawnPooled(world(), explosionPrefab, at, platform::kIdentityQuat);
    Destroy();
    if (shake) shake->GenerateImpulse();
    // An ended level's failure page has restored the hit points for the next try: a missile still
    // on its way must not eat into them.
    const GameManager* level = GameManager::instance.get();
    if (!(level && level->IsGameOver())) {
        PlayerManager::currentHP(PlayerManager::currentHP() - DamageScale() * static_cast<float>(damage));
    }
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(at, audioExplosion.get(), 1);
}

void EnemyBulletMissle::Destroy() {
    if (destroyed) return;
    destroyed = true;
    if (FXUtils* jet = jetFx.get()) {
        if (platform::Pool::Pooled(object())) {
            // Lent out to fade where the missile ended, and back on it for its next flight.
            jet->LeaveBehind();
        } else {
            jet->transform().SetParent(nullptr, true);
            jet->IsPlaying(false);
            jet->Destroy();
        }
    }
    if (EnemyTarget* target = Get<EnemyTarget>(); target && target->uiHealthBar) target->uiHealthBar->IsShowed(false);
    Remove();
}

}  // namespace gyre
