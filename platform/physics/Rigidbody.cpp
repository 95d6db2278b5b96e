/*
 * Holds a body's settings and hands them to Bullet. Most setters store the value and mark the body
 * dirty, so that PhysicsWorld::Sync rebuilds its shape, mass and flags later; damping, sleep
 * threshold and velocity can go straight to an existing Bullet body. Pushes run Sync first and
 * then wake the body. On leaving the world the velocities are copied back into the fields, from
 * which Sync sets them again when it next places the body.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
const auto registered = ComponentType<Rigidbody>("Rigidbody");

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::OnTransformParentChanged() {
    if (physics_) physics_->Regroup(*this);
}

// Needs body_ to exist, so callers test it first. Thawing comes before activation because a frozen
// body is held by Bullet as an unmoving one.
void Rigidbody::Wake() {
    if (frozen_ && physics_) physics_->Thaw(*this);
    body_->activate(true);
    awake_ = true;
}

void Rigidbody::Changed() {
    dirty_ = true;
    if (physics_) physics_->ListChanged(*this);
}

void Rigidbody::mass(float value) {
    mass_ = value;
    Changed();
}

void Rigidbody::isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // A non-convex mesh may only stay one while its body does not move by itself.
    for (Collider* c : solids_) {
        // Marking the collider dirty makes Sync build its shape anew, under the new kind of body.
        c->dirty_ = true;
        physics_->ListChanged(*c);
    }
    Changed();
}

void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
    Changed();
}

void Rigidbody::drag(float value) {
    drag_ = value;
    ApplyDamping();
}

void Rigidbody::angularDrag(float value) {
    angularDrag_ = value;
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    // A body in the simulation takes new damping as it is; nothing else about it needs making again.
    if (body_ && inWorld_ && !dirty_) {
        // Bullet's damping is the share of speed lost in one second, so a drag of 2 becomes 1 -
        // exp(-2), about 0.86. Negative drag counts as 0.
        body_->setDamping(1 - std::exp(-std::max(0.0f, drag_)), 1 - std::exp(-std::max(0.0f, angularDrag_)));
        return;
    }
    Changed();
}

void Rigidbody::sleepThreshold(float value) {
    sleepThreshold_ = value;
    if (body_ && inWorld_ && !dirty_) {
        // The energy per unit mass is v * v / 2, so the speed is its inverse: 0.005 gives 0.1. The
        // same number serves for linear and angular speed.
        const float speed = std::sqrt(2 * std::max(0.0f, sleepThreshold_));
        body_->setSleepingThresholds(speed, speed);
        return;
    }
    Changed();
}

void Rigidbody::collisionDetectionMode(CollisionDetectionMode value) {
    collisionDetectionMode_ = value;
    Changed();
}

Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

// The field keeps the value for a body that Sync has yet to create. Setting zero does not wake a
// sleeper.
void Rigidbody::velocity(Vec3 value) {
    velocity_ = value;
    if (!body_) return;
    body_->setLinearVelocity(ToBt(value));
    if (value != Vec3{0}) Wake();
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::angularVelocity(Vec3 value) {
    angularVelocity_ = value;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(value));
    if (value != Vec3{0}) Wake();
}

bool Rigidbody::IsSleeping() const { return body_ && inWorld_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) Wake();
}

void Rigidbody::Sleep() {
    if (!body_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
    awake_ = false;
}

void Rigidbody::AddForce(Vec3 force) {
    // Bullet's body is created in Sync; without this call, a push given right after joining would
    // be lost.
    if (physics_) physics_->Sync();
    if (!body_ || isKinematic_) return;
    Wake();  // a settled body takes mass again first
    body_->applyCentralForce(ToBt(force));
}

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (physics_) physics_->Sync();
    if (!body_ || isKinematic_) return;
    Wake();
    body_->applyCentralImpulse(ToBt(impulse));
}

// Falloff uses the distance to the true centre, and only the direction uses the lowered one. At
// distance 5 of radius 10, half the force is applied.
void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier) {
    const Vec3 at = transform().position();
    const float distance = glm::length(at - centre);
    if (radius > 0 && distance >= radius) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // The blast seems to come from below its centre, so bodies are thrown upwards.
    Vec3 line = at - (centre - kWorldUp * upwardsModifier);
    const float length = glm::length(line);
    // A body right at the lowered centre has no direction of its own and goes straight up.
    line = length > 1e-6f ? line / length : kWorldUp;
    // Force times the step's length is an impulse, so the whole push lands at once.
    AddImpulse(line * (force * falloff * Time::kFixedStepSeconds));
}

void Rigidbody::Reflect(FieldVisitor& v) {
    v.Field("mass", mass_);
    v.Limit("mass", mass_, 0.0f, 1e7f);
    v.Field("isKinematic", isKinematic_);
    v.Field("useGravity", useGravity_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("sleepThreshold", sleepThreshold_);
    v.Field("collisionDetectionMode", collisionDetectionMode_);
    v.Field("velocity", velocity_);
    v.Field("angularVelocity", angularVelocity_);
}

void Rigidbody::OnActivate() {
    world().Service<PhysicsWorld>().Join(*this);
    // The simulation keeps a copy of the object's layer from now on.
    object().WatchLayer(true);
}
void Rigidbody::OnDeactivate() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }

void Rigidbody::Leave() {
    if (!physics_) return;
    if (body_) {
        velocity_ = FromBt(body_->getLinearVelocity());
        angularVelocity_ = FromBt(body_->getAngularVelocity());
    }
    physics_->Leave(*this);
    object().WatchLayer(false);
}

}  // namespace platform
