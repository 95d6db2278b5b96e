#pragma once
// The continuous muzzle fire of the player's weapon: it starts at the muzzle facing the player's
// aim and then, every late step, catches up with the muzzle and turns towards the direction of the
// last projectile fired from it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class FXWeaponFiring : public platform::Component {
public:
    float lerpSpeed = 1;  // share of the remaining distance and turn per second
    platform::Ref<platform::SceneObject> muzzle;
    platform::Vec3 aimDir{0, 0, 1};

    // Deletes the effect.
    void Destroy();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void PostUpdate() override;
};

}  // namespace gyre
