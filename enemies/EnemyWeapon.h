#pragma once
// The gun a soldier carries. The soldier asks for a shot with Fire; the bullet leaves the muzzle
// at the gun's next late update, at most one per frame.
#include <vector>

#include "audio/AudioData.h"
#include "enemies/CachedMaterial.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace gyre {

class EnemyWeapon : public platform::Component {
public:
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;
    platform::AssetRef<platform::Material> matDead;
    platform::Ref<platform::SceneObject> muzzle;
    platform::TemplateRef muzzleFlarePrefab;
    platform::TemplateRef bulletPrefab;  // carries EnemyBullet
    platform::RecordRef<AudioData> audioFire;
    bool isDead = false;
    bool shouldFire = false;
    platform::Vec3 bulletDir{0, 0, 1};

    bool IsDead() const { return isDead; }
    // True gives every renderer the dead material.
    void IsDead(bool value);
    // Requests a shot along `direction` and plays the shot sound at once.
    void Fire(platform::Vec3 direction);
    // As authored again, for a soldier taken from its pool: alive, its own materials, no shot due.
    void StartOver();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void PostUpdate() override;

private:
    // Each renderer's material before the first death, kept for StartOver, and the loaded ones.
    std::vector<platform::AssetRef<platform::Material>> livingMaterials_;
    std::vector<CachedMaterial> living_;
    CachedMaterial dead_;
};

}  // namespace gyre
