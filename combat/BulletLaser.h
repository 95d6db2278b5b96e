#pragma once
// An instant beam: hits where a ray from the muzzle meets something, in its start step; taken
// again from the pool, in the late step of the frame it was fired, once the firing path has set
// it up.
#include "combat/Bullet.h"

namespace gyre {

class BulletLaser : public Bullet {
protected:
    void Start() override;
    void PostUpdate() override;
    void OnContact(const platform::Contact& contact) override;
    void Relaunch() override;

private:
    void Cast();
    bool castDue_ = false;
};

}  // namespace gyre
