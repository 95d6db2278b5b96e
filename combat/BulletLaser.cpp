#include "combat/BulletLaser.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<BulletLaser>("BulletLaser");
}

void BulletLaser::Start() {
    auto& physics = world().Service<platform::PhysicsWorld>();
    if (auto hit = physics.Raycast(transform().position(), transform().forward())) OnHit(hit->point);
}

void BulletLaser::OnContact(const platform::Contact&) {}

}  // namespace gyre
