#pragma once
// The rhythm soldiers and gun nests fire in: a burst lasting a drawn shootTime, then a pause of a
// drawn shootInterval; within a burst one shot each fireInterval, one a frame at most (the excess
// of a long frame is dropped).
#include "platform/math/Math.h"
#include "progress/VectorUtils.h"

namespace gyre {

struct BurstFire {
    bool& isShooting;
    float& shootTimer;
    float& fireTimer;

    // Advances by `dt`; calls `shoot()` for a shot due now. A new burst starts only if `mayStart()`.
    template <class Shoot, class MayStart>
    void Step(float dt, platform::Range shootInterval, platform::Range shootTime, float fireInterval, Shoot&& shoot,
              MayStart&& mayStart) {
        const bool wasShooting = isShooting;
        shootTimer -= dt;
        if (wasShooting) {
            if (shootTimer < 0) {
                shootTimer = VectorUtils::Random(shootInterval);
                isShooting = false;
            }
            fireTimer += dt;
            if (fireTimer > fireInterval) {
                fireTimer = 0;
                shoot();
            }
        } else if (shootTimer < 0) {
            shootTimer = VectorUtils::Random(shootTime);
            if (mayStart()) isShooting = true;
        }
    }
};

}  // namespace gyre
