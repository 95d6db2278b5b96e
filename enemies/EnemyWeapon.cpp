/*
 * Turns a shot request into a muzzle flare and a bullet, and swaps the gun's materials between
 * living and dead. Fire only notes the direction and sets a flag; PostUpdate clears the flag and
 * takes both objects from the pool, so they start from the muzzle's pose at that later moment.
 * IsDead saves the living materials that StartOver puts back.
 */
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
    // Saved on the first death only, since a second call while dead would record the dead material
    // as the living one. A null renderer still gets an empty entry, which keeps the indexes in
    // step with meshRenderers.
    if (livingMaterials_.empty()) {
        livingMaterials_.reserve(meshRenderers.size());
        for (const auto& renderer : meshRenderers) livingMaterials_.push_back(renderer ? renderer->material : platform::AssetRef<platform::Material>{});
        living_.resize(livingMaterials_.size());
    }
    for (const auto& renderer : meshRenderers) {
        if (renderer) dead_.PutOn(*renderer, matDead);
    }
}

void EnemyWeapon::StartOver() {
    isDead = false;
    shouldFire = false;
    bulletDir = {0, 0, 1};
    for (std::size_t i = 0; i < livingMaterials_.size() && i < meshRenderers.size(); ++i) {
        if (platform::MeshRenderer* renderer = meshRenderers[i].get()) living_[i].PutOn(*renderer, livingMaterials_[i]);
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
    // A zero direction gives no way to face, so the flare shows but no bullet is made.
    if (glm::dot(bulletDir, bulletDir) <= 0) return;
    SpawnPooled(world(), bulletPrefab, from.position(), platform::LookRotation(bulletDir));
}

}  // namespace gyre
