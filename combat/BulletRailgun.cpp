/*
 * Moves a slug through its transform each frame and turns contacts and trigger entries into hits
 * that do not stop it. Both callbacks lead to Touched, which calls OnHit and ends the slug only on
 * the Ground layer. OnHit is limited by destructionTimer, which Update counts down and Relaunch
 * clears, so a reused slug's first hit counts.
 */
#include "combat/BulletRailgun.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<BulletRailgun>("BulletRailgun");
}

void BulletRailgun::Reflect(platform::FieldVisitor& v) {
    Bullet::Reflect(v);
    v.Field("destructionInterval", destructionInterval);
    v.Field("hitMedPrefab", hitMedPrefab);
}

void BulletRailgun::Relaunch() {
    destructionTimer = 0;
    Bullet::Relaunch();
}

void BulletRailgun::Update() {
    const float dt = world().time().deltaTime();
    // Keeps the place before the move, from which OnTriggered casts its ray.
    sweptTo_ = transform().position();
    transform().Translate(transform().forward() * speed * dt);
    if (destructionTimer > 0) destructionTimer -= dt;
}

void BulletRailgun::OnContact(const platform::Contact& contact) {
    if (contact.pointCount == 0) return;
    Touched(contact.points[0].point, contact.otherObject());
}

void BulletRailgun::OnTriggered(platform::Collider& other) {
    if (destroyed) return;
    // The slug's volume reached the ground somewhere along the last move: the hit is where its
    // line met the ground, not where the move left it.
    static const int ground = platform::Layers::NameToLayer("Ground");
    platform::Vec3 point = transform().position();
    if (other.object().layer() == ground && sweeping_) {
        const platform::Vec3 path = point - sweptTo_;
        const float length = glm::length(path);
        auto& physics = world().Service<platform::PhysicsWorld>();
        if (length > 0) {
            // Longer by reach_, since the slug's front can touch the ground before its centre
            // does.
            if (auto hit = physics.Raycast(sweptTo_, path / length, length + reach_, 1u << static_cast<unsigned>(ground)))
                point = hit->point;
        }
    }
    Touched(point, other.object());
}

void BulletRailgun::Touched(platform::Vec3 point, const platform::SceneObject& other) {
    if (destroyed) return;
    OnHit(point);
    static const int ground = platform::Layers::NameToLayer("Ground");
    // Ends the slug even when OnHit returned early on its timer.
    if (other.layer() == ground) Destroy(point);
}

// With an interval of 0.1 and frames of 0.04 s the timer goes 0.06, 0.02, -0.02, so hits count
// again after the third update.
void BulletRailgun::OnHit(platform::Vec3 hitPos) {
    if (destructionTimer > 0) return;
    destructionTimer = destructionInterval;
    ProcessDestruction(hitPos);
    if (hitMedPrefab.empty()) return;
    // Unturned: the slug's hit effects are authored that way.
    SpawnEffect(world(), hitMedPrefab, hitPos, platform::kIdentityQuat);
}

}  // namespace gyre
