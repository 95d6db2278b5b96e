/*
 * Drives a two-joint gun turret from idle to burst fire. Start draws the random delays and works
 * out once how far to lead the aircraft. Update stays idle until the alert flag is set, then
 * blends both joints onto the aircraft over the reaction time, and after that tracks it exactly
 * while the burst timers decide when Fire runs. Fire aims by its own scattered point, not by where
 * the joints face.
 */
#include "enemies/EnemyMachineGunner.h"

#include <algorithm>

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "enemies/EnemyAim.h"
#include "enemies/EnemyBullet.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"
#include "enemies/BurstFire.h"
#include "progress/VectorUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyMachineGunner>("EnemyMachineGunner");
}

void EnemyMachineGunner::Reflect(platform::FieldVisitor& v) {
    v.Field("rotatorH", rotatorH);
    v.Field("rotatorV", rotatorV);
    v.Field("muzzle", muzzle);
    v.Field("bulletPrefab", bulletPrefab);
    v.Field("muzzleFlarePrefab", muzzleFlarePrefab);
    v.Field("alertReactionTimeRange", alertReactionTimeRange);
    v.Field("shootTime", shootTime);
    v.Field("shootInterval", shootInterval);
    v.Field("aimOffsetMax", aimOffsetMax);
    v.Field("fireInterval", fireInterval);
    v.Field("audioFire", audioFire);
}

void EnemyMachineGunner::Start() {
    alertTime = VectorUtils::Random(alertReactionTimeRange);
    shootTimer = VectorUtils::Random(shootInterval);
    GameManager* level = GameManager::instance.get();
    if (gyre::Patroller* aircraft = level ? level->Patroller() : nullptr) {
        patroller = &aircraft->object();
        const platform::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
        const float bulletSpeed = EnemyBullet::SpeedOf(bulletPrefab);
        const float distance = glm::length(aircraft->transform().position() - from);
        // Lead is hover speed times bullet flight time: at distance 100, bullet speed 50 and hover
        // speed 10 the flight takes 2 s, so the lead is 20. A template with no speed gives no
        // lead. The value is not refreshed as the distance changes.
        aimForward = bulletSpeed > 0 ? level->HoverLinearSpeed() * (distance / bulletSpeed) : 0;
    }
}

void EnemyMachineGunner::Update() {
    if (!isAlerted || !patroller || !rotatorH || !rotatorV) return;
    const platform::Vec3 target = patroller->transform().position();
    platform::Transform& h = rotatorH->transform();
    platform::Transform& v = rotatorV->transform();
    const float dt = world().time().deltaTime();
    // The strict test also protects the division below: a reaction time of 0 never enters this
    // branch. The blend starts from identity, not from the joint's present rotation, and the
    // return holds back the burst timers until the swing is over.
    if (alertTimer < alertTime) {
        alertTimer += dt;
        const float t = std::clamp(alertTimer / alertTime, 0.0f, 1.0f);
        h.rotation(platform::Nlerp(platform::kIdentityQuat, YawOnlyLook(h.position(), target), t));
        v.rotation(platform::Nlerp(platform::kIdentityQuat, PitchLook(v.position(), target, v.rotation()), t));
        return;
    }
    h.rotation(YawOnlyLook(h.position(), target));
    v.rotation(PitchLook(v.position(), target, v.rotation()));

    BurstFire{isShooting, shootTimer, fireTimer}.Step(
        dt, shootInterval, shootTime, fireInterval, [&] { Fire(); }, [] { return true; });
}

void EnemyMachineGunner::Fire() {
    if (!patroller) return;
    platform::Random& random = world().random();
    // The lead is subtracted, so it lies towards the aircraft's left. With a scatter of 1 and a
    // lead of 20, x falls between -21 and -19 and y between -1 and 1.
    aimOffset = {aimOffsetMax * random.Range(-1.0f, 1.0f) - aimForward, aimOffsetMax * random.Range(-1.0f, 1.0f)};
    const platform::Transform& aircraft = patroller->transform();
    const platform::Vec3 aim = aircraft.position() + aircraft.right() * aimOffset.x + aircraft.up() * aimOffset.y;
    platform::Transform& from = muzzle ? muzzle->transform() : transform();
    const platform::Vec3 d = aim - from.position();
    if (glm::dot(d, d) > 0) {
        SpawnPooled(world(), bulletPrefab, from.position(), platform::LookRotation(glm::normalize(d)));
    }
    SpawnPooledAt(world(), muzzleFlarePrefab, from);
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(transform().position(), audioFire.get(), 1);
}

}  // namespace gyre
