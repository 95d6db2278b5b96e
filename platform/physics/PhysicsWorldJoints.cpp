// Joints: which ones the simulation holds, made once both their bodies are in it.
#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::Join(Joint& joint) {
    joint.physics_ = this;
    joint.dirty_ = true;
    if (joint.connectedBody_) joint.toBody_ = true;
    impl_->joints.push_back(&joint);
    ragdollsStale_ = true;
    jointsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Leave(Joint& joint) {
    impl_->DropConstraint(joint);
    joint.physics_ = nullptr;
    std::erase(impl_->joints, &joint);
    ragdollsStale_ = true;
    jointsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Impl::DropConstraint(Joint& joint) {
    if (!joint.constraint_) return;
    const bool wasHeld = joint.simulated_;
    if (wasHeld) {
        dynamics.removeConstraint(joint.constraint_.get());
        Held(joint, -1);
        std::erase(held, &joint);
    }
    // What the joint held may have fallen asleep held, or settled out of the simulation: let go, it
    // moves again.
    for (Rigidbody* side : {joint.bodyA_, joint.bodyB_}) {
        if (side && side->body_ && side->inWorld_ && !side->isKinematic_ && (wasHeld || side->frozen_)) side->Wake();
    }
    joint.simulated_ = false;
    joint.constraint_.reset();
    joint.bodyA_ = joint.bodyB_ = nullptr;
    joint.dirty_ = true;
}

void PhysicsWorld::SyncJoints(bool bodiesChanged) {
    Impl& im = *impl_;
    // Joints whose bodies are both in the simulation: looked at when a joint or a joined body
    // changed, or when a body came while some joint waits for one.
    if (!jointsStale_ && !(bodiesChanged && waitingJoints_ > 0)) return;
    jointsStale_ = false;
    waitingJoints_ = 0;
    for (Joint* j : im.joints) {
        Rigidbody* a = j->object().Get<Rigidbody>();
        if (a && !a->inWorld_) a = nullptr;
        Rigidbody* b = j->connectedBody();
        if (b && !b->inWorld_) b = nullptr;
        if (j->constraint_ && (j->dirty_ || j->bodyA_ != a || j->bodyB_ != b)) im.DropConstraint(*j);
        if (j->constraint_) continue;
        if (!a || (j->toBody_ && !b)) {
            ++waitingJoints_;
            continue;
        }
        const Vec3 axis =
            glm::length(j->axis_) > 0 ? glm::normalize(j->transform().TransformDirection(j->axis_)) : kWorldRight;
        const Vec3 helper = std::abs(axis.y) < 0.9f ? kWorldUp : kWorldForward;
        const Vec3 second = glm::normalize(glm::cross(helper, axis));
        const Vec3 third = glm::cross(axis, second);
        const btMatrix3x3 basis(axis.x, second.x, third.x, axis.y, second.y, third.y, axis.z, second.z, third.z);
        const btTransform frame(basis, ToBt(j->transform().TransformPoint(j->anchor_)));
        Impl::Posed(*a);
        if (b) Impl::Posed(*b);
        btRigidBody& other = b ? *b->body_ : btTypedConstraint::getFixedBody();
        const btTransform frameA = a->body_->getWorldTransform().inverse() * frame;
        const btTransform frameB = other.getWorldTransform().inverse() * frame;
        j->constraint_ = j->MakeConstraint(*a->body_, other, frameA, frameB);
        j->pivotA_ = FromBt(frameA.getOrigin());
        j->pivotB_ = FromBt(b ? frameB.getOrigin() : frame.getOrigin());
        j->bodyA_ = a;
        j->bodyB_ = b;
        a->jointed_ = true;
        if (b) b->jointed_ = true;
        j->dirty_ = false;
    }
    // A joint between bodies the game moves, or between settled ones, holds nothing; left out, it
    // costs the solver nothing.
    for (Joint* j : im.joints) {
        if (!j->constraint_) continue;
        const auto simulated = [](const Rigidbody* r) { return r && !r->isKinematic_ && !r->frozen_ && r->mass_ > 0; };
        const bool wanted = simulated(j->bodyA_) || simulated(j->bodyB_);
        if (wanted == j->simulated_) continue;
        if (wanted) {
            im.dynamics.addConstraint(j->constraint_.get(), !j->enableCollision_);
            im.held.push_back(j);
        } else {
            im.dynamics.removeConstraint(j->constraint_.get());
            std::erase(im.held, j);
        }
        Impl::Held(*j, wanted ? 1 : -1);
        j->simulated_ = wanted;
    }
}

}  // namespace platform
