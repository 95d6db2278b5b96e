#pragma once
// The continuous muzzle fire of the player's weapon: it starts at the muzzle facing the player's
// aim and then, every late step, catches up with the muzzle and turns towards the direction of the
// last projectile fired from it. Made from the world's pool at each press of the trigger and
// given back at its release.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class FXWeaponFiring : public platform::Component {
public:
    float lerpSpeed = 1;  // share of the remaining distance and turn per second
    platform::Ref<platform::SceneObject> muzzle;
    platform::Vec3 aimDir{0, 0, 1};

    // Ends the effect: back to its pool (one not from a pool is deleted).
    void Destroy();
    // At the muzzle, facing the player's aim: how a firing starts, fresh or taken again.
    void Begin();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void PostUpdate() override;
};

}  // namespace gyre
