// Joints: which ones the simulation holds, made once both their bodies are in it. Only the joints
// whose bodies changed, came or went are looked at, in the order they joined.
#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::Join(Joint& joint) {
    joint.physics_ = this;
    joint.dirty_ = true;
    joint.order_ = ++impl_->jointOrder;
    if (joint.connectedBody_) joint.toBody_ = true;
    Impl::Add(impl_->joints, joint, &Joint::listedAt_);
    impl_->QueueJoint(joint);
    impl_->jointsTouched = true;
    Regroup(joint);
    MarkDirty();
}

void PhysicsWorld::Leave(Joint& joint) {
    Impl& im = *impl_;
    im.DropConstraint(joint);
    im.jointsTouched = true;
    joint.physics_ = nullptr;
    Impl::Take(im.joints, joint, &Joint::listedAt_);
    if (joint.queued_) std::erase(im.jointsToCheck, &joint);
    Impl::Take(im.jointsWaiting, joint, &Joint::waitingAt_);
    joint.queued_ = joint.waiting_ = false;
    std::erase(im.jointsAwaitingBody, &joint);
    Regroup(joint);
    MarkDirty();
}

void PhysicsWorld::Changed(Joint& joint) {
    impl_->QueueJoint(joint);
    impl_->jointsTouched = true;
    Regroup(joint);
    MarkDirty();
}

void PhysicsWorld::Impl::DropConstraint(Joint& joint) {
    if (!joint.constraint_) return;
    const bool wasHeld = joint.simulated_;
    if (wasHeld) {
        dynamics.removeConstraint(joint.constraint_.get());
        Held(joint, -1);
        Take(held, joint, &Joint::heldAt_);
    }
    // What the joint held may have fallen asleep held, or settled out of the simulation: let go, it
    // moves again.
    LetGo(joint);
    for (Rigidbody* side : {joint.bodyA_, joint.bodyB_}) {
        if (!side) continue;
        if (side->body_ && side->inWorld_ && !side->isKinematic_ && (wasHeld || side->frozen_)) side->Wake();
    }
    joint.simulated_ = false;
    joint.constraint_.reset();
    joint.bodyA_ = joint.bodyB_ = nullptr;
    joint.dirty_ = true;
}

void PhysicsWorld::SyncJoints(bool bodiesChanged) {
    Impl& im = *impl_;
    // A body came or changed: the joints still missing one look again.
    const bool waited = bodiesChanged && !im.jointsWaiting.empty();
    if (waited) {
        for (Joint* j : im.jointsWaiting) im.QueueJoint(*j);
    }
    // The body of a figure being destroyed is no longer found on its object: its joints let go at
    // the first look at joints after that, as they always have, not only once the body leaves.
    if (im.jointsTouched || waited) {
        const auto& joints = im.joints;
        for (std::size_t i = 0; i < joints.size(); ++i) {
            Impl::FetchAhead(joints, i, false);
            if (i + Impl::kFetchAhead / 2 < joints.size()) {
                if (const Rigidbody* next = joints[i + Impl::kFetchAhead / 2]->bodyA_) __builtin_prefetch(next);
            }
            Joint* j = joints[i];
            if (j->constraint_ && j->bodyA_->IsDestroying()) im.QueueJoint(*j);
        }
    }
    im.jointsTouched = false;
    if (im.jointsToCheck.empty()) return;
    // Joints queued while these are looked at (a body let go and woken) wait for the next sync.
    auto& queue = im.jointsChecking;
    std::swap(queue, im.jointsToCheck);
    std::sort(queue.begin(), queue.end(), [](const Joint* x, const Joint* y) { return x->order_ < y->order_; });
    const auto waiting = [&im](Joint& j, bool value) {
        if (j.waiting_ == value) return;
        j.waiting_ = value;
        if (value) {
            Impl::Add(im.jointsWaiting, j, &Joint::waitingAt_);
        } else {
            Impl::Take(im.jointsWaiting, j, &Joint::waitingAt_);
        }
    };
    // Joints whose bodies are both in the simulation.
    for (Joint* j : queue) {
        j->queued_ = false;
        Rigidbody* a = j->object().Get<Rigidbody>();
        if (a && !a->inWorld_) a = nullptr;
        Rigidbody* b = j->connectedBody();
        if (b && !b->inWorld_) b = nullptr;
        if (j->constraint_ && (j->dirty_ || j->bodyA_ != a || j->bodyB_ != b)) im.DropConstraint(*j);
        if (j->constraint_) continue;
        if (!a || (j->toBody_ && !b)) {
            waiting(*j, true);
            continue;
        }
        waiting(*j, false);
        const btTransform frame = j->WorldFrame();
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
        Impl::Hold(*j);
        j->dirty_ = false;
    }
    // A joint between bodies the game moves, or between settled ones, holds nothing; left out, it
    // costs the solver nothing. A body let go above came back into the simulation: its other joints
    // go into the solver now as well (and are looked at again in the next sync).
    if (!im.jointsToCheck.empty()) {
        queue.insert(queue.end(), im.jointsToCheck.begin(), im.jointsToCheck.end());
        std::sort(queue.begin(), queue.end(), [](const Joint* x, const Joint* y) { return x->order_ < y->order_; });
        queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    }
    for (Joint* j : queue) {
        if (!j->constraint_) continue;
        const auto simulated = [](const Rigidbody* r) { return r && !r->isKinematic_ && !r->frozen_ && r->mass_ > 0; };
        const bool wanted = simulated(j->bodyA_) || simulated(j->bodyB_);
        if (wanted == j->simulated_) continue;
        if (wanted) {
            im.dynamics.addConstraint(j->constraint_.get(), !j->enableCollision_);
            Impl::Add(im.held, *j, &Joint::heldAt_);
        } else {
            im.dynamics.removeConstraint(j->constraint_.get());
            Impl::Take(im.held, *j, &Joint::heldAt_);
        }
        Impl::Held(*j, wanted ? 1 : -1);
        j->simulated_ = wanted;
    }
    queue.clear();
}

}  // namespace platform
