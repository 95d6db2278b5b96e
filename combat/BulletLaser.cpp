/*
 * Hits along one ray from the beam's own place, at once in Start or, after Relaunch, in
 * PostUpdate.
 */
#include "combat/BulletLaser.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<BulletLaser>("BulletLaser");
}

void BulletLaser::Start() { Cast(); }

void BulletLaser::Relaunch() { castDue_ = true; }

void BulletLaser::PostUpdate() {
    if (castDue_) {
        castDue_ = false;
        Cast();
    }
    // Comes after the cast: a hit there sets releaseDue_ on a pooled beam, which this call then
    // releases.
    Bullet::PostUpdate();
}

void BulletLaser::Cast() {
    auto& physics = world().Service<platform::PhysicsWorld>();
    if (auto hit = physics.Raycast(transform().position(), transform().forward())) OnHit(hit->point);
}

void BulletLaser::OnContact(const platform::Contact&) {}

}  // namespace gyre
