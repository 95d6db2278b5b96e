/*
 * Snaps an effect to the muzzle and the player's current aim when it begins, then at every
 * PostUpdate closes part of the remaining gap in position and turn. A missing muzzle leaves the
 * position as it was.
 */
#include "effects/FXWeaponFiring.h"

#include <algorithm>

#include "effects/PlayerAim.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXWeaponFiring>("FXWeaponFiring").Method("Destroy", &FXWeaponFiring::Destroy);
}

void FXWeaponFiring::Destroy() { platform::Pool::Of(world()).Release(object()); }

void FXWeaponFiring::Start() { Begin(); }

void FXWeaponFiring::Begin() {
    if (const platform::SceneObject* m = muzzle.get()) transform().position(m->transform().position());
    if (const PlayerAim* aim = PlayerAim::Current()) transform().rotation(platform::LookRotation(aim->playerAimDir()));
}

void FXWeaponFiring::PostUpdate() {
    // The same share serves the move and the turn: lerpSpeed 10 at a 0.02 s step gives 0.2, a
    // fifth of what is left. The clamp keeps a long frame from going past the target.
    const float t = std::clamp(lerpSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    if (const platform::SceneObject* m = muzzle.get()) {
        const platform::Vec3 here = transform().position();
        transform().position(here + (m->transform().position() - here) * t);
    }
    // A zero direction has no look rotation: the effect keeps its turn.
    if (glm::dot(aimDir, aimDir) > 0) {
        transform().rotation(platform::Nlerp(transform().rotation(), platform::LookRotation(aimDir), t));
    }
}

void FXWeaponFiring::Reflect(platform::FieldVisitor& v) {
    v.Field("lerpSpeed", lerpSpeed);
    v.Field("muzzle", muzzle);
    v.Field("aimDir", aimDir);
}

}  // namespace gyre
