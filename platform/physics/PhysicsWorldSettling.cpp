// Settled bodies leave the simulation: a heap of debris or a fallen figure costs the step nothing
// once it lies still, and comes back as soon as something moves it.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <limits>

namespace platform {

using namespace physics_detail;

namespace {
// How far above its threshold one body of a ragdoll may be while the ragdoll counts as at rest:
// twice the speed.
constexpr float kTremble = 4;
constexpr float kMoving = std::numeric_limits<float>::infinity();
// How far a joint's two points may lie apart in a figure at rest.
constexpr float kTorn = 0.03f;
}  // namespace

void PhysicsWorld::Settle(float seconds) {
    Impl& im = *impl_;
    // Only what moved in the step: the rest is settled, asleep or moved by the game. A body frozen
    // by its ragdoll in this pass stays in the list and is left alone.
    const auto simulated = [](const Rigidbody& b) { return !b.frozen_; };
    // A body settles alone, a ragdoll as a whole, by the kinetic energy per unit mass of all its
    // bodies together: a limb that has stopped may still be pulled by one that has not, and one
    // light bone trembling against the ground does not keep a fallen figure going. The heap a body
    // lies in does not matter: what still moves there would move it.
    const auto group = [](const Rigidbody& b) { return const_cast<Rigidbody*>(b.ragdoll_); };
    for (const Rigidbody* b : im.moving) {
        Rigidbody& g = *group(*b);
        g.groupEnergy_ = g.groupMass_ = g.groupLimit_ = 0;
    }
    for (const Rigidbody* b : im.moving) {
        const btRigidBody& rb = *b->body_;
        const btVector3 turn = rb.getWorldTransform().getBasis().transpose() * rb.getAngularVelocity();
        const btVector3 inertia = rb.getLocalInertia();
        // per unit mass
        const float energy = 0.5f * rb.getLinearVelocity().length2() + 0.5f * (inertia * turn).dot(turn) / b->mass_;
        Rigidbody& g = *group(*b);
        // A trembling bone is tolerated; one clearly moving (a limb still drawn back to its joint) is not.
        if (energy > kTremble * std::max(0.0f, b->sleepThreshold_)) g.groupEnergy_ = kMoving;
        g.groupEnergy_ += b->mass_ * energy;
        g.groupMass_ += b->mass_;
        g.groupLimit_ += b->mass_ * std::max(0.0f, b->sleepThreshold_);
    }
    // Nor does a figure pulled apart at a joint by a hard landing, until the joint has drawn it together.
    for (const Joint* j : im.held) {
        Rigidbody* a = j->bodyA_;
        if (!a || !a->body_->isActive() || a->frozen_) continue;
        const btVector3 onA = a->body_->getWorldTransform() * ToBt(j->pivotA_);
        const btVector3 onB = j->bodyB_ ? j->bodyB_->body_->getWorldTransform() * ToBt(j->pivotB_) : ToBt(j->pivotB_);
        if ((onA - onB).length2() > kTorn * kTorn) group(*a)->groupEnergy_ = kMoving;
    }
    for (const Rigidbody* b : im.moving) {
        Rigidbody& g = *group(*b);
        if (g.groupMass_ <= 0) continue;  // already counted
        g.stillSeconds_ = g.groupEnergy_ < g.groupLimit_ ? g.stillSeconds_ + seconds : 0;
        g.groupMass_ = 0;
    }
    simulated_ = 0;
    for (Rigidbody* b : im.moving) {
        if (!simulated(*b)) continue;
        if (group(*b)->stillSeconds_ >= kSettleSeconds) {
            Freeze(*b);
        } else {
            ++simulated_;
        }
    }
}

void PhysicsWorld::Freeze(Rigidbody& b) {
    btRigidBody& rb = *b.body_;
    b.frozenInertia_ = FromBt(rb.getLocalInertia());
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    // Kinematic and of no mass: pushed by nothing, joining no island; it stays in Bullet's lists of
    // moving bodies, which skip it, so it can come back without leaving the world.
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.updateInertiaTensor();
    rb.setActivationState(ISLAND_SLEEPING);
    b.frozen_ = true;
    b.awake_ = false;
    b.stepVelocity_ = Vec3{0};
    // Its joints leave the solver with it.
    if (b.joints_ > 0) {
        impl_->QueueJoints(b);
        MarkDirty();
    }
}

void PhysicsWorld::Thaw(Rigidbody& b) {
    if (!b.frozen_) return;
    b.frozen_ = false;
    btRigidBody& rb = *b.body_;
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(b.mass_, ToBt(b.frozenInertia_));
    rb.updateInertiaTensor();
    rb.setGravity(b.useGravity_ ? impl_->dynamics.getGravity() : btVector3(0, 0, 0));
    rb.activate(true);
    b.awake_ = true;
    b.stillSeconds_ = 0;
    if (b.jointed_) {
        impl_->QueueJoints(b);
        MarkDirty();
    }
    // A limb moved alone would hang from the rest: the whole figure comes back before the next
    // step, once its ragdoll is known again (a body of it may have gone since).
    if (b.grouped_ && !b.thawRagdoll_) {
        b.thawRagdoll_ = true;
        impl_->thawed.push_back(&b);
        thawing_ = true;
    }
}

void PhysicsWorld::ThawRagdolls() {
    if (!thawing_) return;
    thawing_ = false;
    // Each ragdoll once, by its ring; the bodies thawed here are of ragdolls already thawing.
    auto& thawed = impl_->thawed;
    for (std::size_t i = 0; i < thawed.size(); ++i) {
        Rigidbody& first = *const_cast<Rigidbody*>(thawed[i]->ragdoll_);
        if (first.thawGroup_) continue;
        first.thawGroup_ = true;
        first.stillSeconds_ = 0;
        Rigidbody* r = &first;
        do {
            if (r->frozen_) Thaw(*r);
            r = r->ragdollNext_;
        } while (r != &first);
    }
    for (Rigidbody* b : thawed) b->thawRagdoll_ = const_cast<Rigidbody*>(b->ragdoll_)->thawGroup_ = false;
    thawed.clear();
    thawing_ = false;
}

}  // namespace platform
