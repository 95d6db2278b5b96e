#pragma once
// An instant beam: hits where a ray from the muzzle meets something, in its start step.
#include "combat/Bullet.h"

namespace gyre {

class BulletLaser : public Bullet {
protected:
    void Start() override;
    void OnContact(const platform::Contact& contact) override;
};

}  // namespace gyre
