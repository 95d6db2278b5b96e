#include "enemies/EnemyWeapon.h"

#include "audio/AudioCenter.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyWeapon>("EnemyWeapon");
}

void EnemyWeapon::Reflect(platform::FieldVisitor& v) {
    v.Field("meshRenderers", meshRenderers);
    v.Field("matDead", matDead);
    v.Field("muzzle", muzzle);
    v.Field("muzzleFlarePrefab", muzzleFlarePrefab);
    v.Field("bulletPrefab", bulletPrefab);
    v.Field("audioFire", audioFire);
}

void EnemyWeapon::IsDead(bool value) {
    isDead = value;
    if (!value || matDead.empty()) return;
    for (const auto& renderer : meshRenderers) {
        if (renderer) renderer->sharedMaterial(matDead);
    }
}

void EnemyWeapon::Fire(platform::Vec3 direction) {
    bulletDir = direction;
    shouldFire = true;
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(transform().position(), audioFire.get(), 1);
}

void EnemyWeapon::PostUpdate() {
    if (!shouldFire) return;
    shouldFire = false;
    platform::Transform& from = muzzle ? muzzle->transform() : transform();
    SpawnPooledAt(world(), muzzleFlarePrefab, from);
    if (glm::dot(bulletDir, bulletDir) <= 0) return;
    SpawnPooled(world(), bulletPrefab, from.position(), platform::LookRotation(bulletDir));
}

}  // namespace gyre
