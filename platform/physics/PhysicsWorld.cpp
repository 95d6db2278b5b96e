#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->dynamics.setGravity(btVector3(0, -9.81f, 0));
    world_.AddSystem(FramePhase::FixedStep, *this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(*this);
    // The world's objects are gone by now; anything left is freed with its component.
    while (!impl_->joints.empty()) Leave(*impl_->joints.back());
    while (!impl_->bodies.empty()) Leave(*impl_->bodies.back());
    while (!impl_->colliders.empty()) Leave(*impl_->colliders.back());
    impl_->TidyFigures();
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::gravity(Vec3 value) {
    impl_->dynamics.setGravity(ToBt(value));
    for (Rigidbody* body : impl_->bodies) {
        body->dirty_ = true;
        impl_->Changed(*body);
    }
    MarkDirty();
}

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Join(Collider& collider) {
    collider.physics_ = this;
    collider.sequence_ = nextSequence_++;
    // A shape kept from an earlier time in the simulation serves again unless its fields changed.
    if (collider.shape_) {
        collider.recheck_ = true;
    } else {
        collider.dirty_ = true;
    }
    Impl::Add(impl_->colliders, collider, &Collider::listedAt_);
    impl_->Changed(collider);
    MarkDirty();
}

void PhysicsWorld::Leave(Collider& collider) {
    if (Rigidbody* body = collider.body_) {
        impl_->Unlist(*body);
        body->dirty_ = true;
        impl_->Changed(*body);
        std::erase(body->solids_, &collider);
        // The body may still point at this collider's shape: leave it empty until the next sync.
        if (body->body_) body->body_->setCollisionShape(&impl_->emptyShape);
    }
    impl_->DropSolo(collider);
    impl_->DropFigure(collider);
    collider.body_ = nullptr;
    collider.physics_ = nullptr;
    Impl::Take(impl_->colliders, collider, &Collider::listedAt_);
    Impl::Take(impl_->changedColliders, collider, &Collider::changedAt_);
    MarkDirty();
}

void PhysicsWorld::ListChanged(Collider& collider) {
    impl_->Changed(collider);
    MarkDirty();
}

void PhysicsWorld::ListChanged(Rigidbody& body) {
    impl_->Changed(body);
    MarkDirty();
}

void PhysicsWorld::Join(Rigidbody& body) {
    body.physics_ = this;
    body.dirty_ = true;
    body.placed_ = false;
    body.ragdoll_ = &body;
    body.grouped_ = false;
    // Parents before children: in after the last body as shallow as this one.
    body.depth_ = 0;
    for (const SceneObject* o = body.object().parent(); o; o = o->parent()) ++body.depth_;
    body.rank_ = ++impl_->nextRank;
    impl_->Changed(body);
    auto& bodies = impl_->bodies;
    bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), body.depth_,
                                   [](int depth, const Rigidbody* b) { return depth < b->depth_; }),
                  &body);
    // Carried under another body, carrying some, held by a joint: part of a ragdoll, maybe. The
    // bodies under it are queued by the recheck.
    RegroupLater(&body);
    Recheck(body.object());
    // A joint that waited for it joins it now.
    auto& awaiting = impl_->jointsAwaitingBody;
    for (std::size_t i = 0; i < awaiting.size();) {
        Rigidbody* other = awaiting[i]->connectedBody();
        if (other && other != &body && other->physics_ != this) {
            ++i;
            continue;
        }
        if (other == &body) RegroupLater(awaiting[i]->object().Get<Rigidbody>());
        awaiting[i] = awaiting.back();
        awaiting.pop_back();
    }
    MarkDirty();
}

void PhysicsWorld::Regroup(Rigidbody& body) {
    if (body.movedAt_ < 0) Impl::Add(impl_->moved, body, &Rigidbody::movedAt_);
    RegroupLater(&body);
    MarkDirty();
}

void PhysicsWorld::Recheck(SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->physics_ == this) {
            collider->recheck_ = true;
            impl_->Changed(*collider);
        } else if (auto* other = dynamic_cast<Rigidbody*>(component.get());
                   other && other->physics_ == this && &other->object() != &object) {
            RegroupLater(other);
        }
    }
    for (const Transform* child : object.transform().children()) Recheck(child->object());
    MarkDirty();
}

void PhysicsWorld::Leave(Rigidbody& body) {
    // The rest of its ragdoll is grouped again without it.
    if (body.ragdollNext_ != &body) {
        Rigidbody* before = &body;
        for (Rigidbody* r = body.ragdollNext_; r != &body; r = r->ragdollNext_) {
            RegroupLater(r);
            before = r;
        }
        before->ragdollNext_ = body.ragdollNext_;
        body.ragdollNext_ = &body;
    }
    if (body.regroup_) {
        std::erase(impl_->regroup, &body);
        body.regroup_ = false;
    }
    body.ragdoll_ = &body;
    body.grouped_ = false;
    if (body.thawRagdoll_) {
        std::erase(impl_->thawed, &body);
        body.thawRagdoll_ = false;
    }
    impl_->jointsTouched = impl_->jointsTouched || body.jointed_;
    if (body.holders_) {
        // Let go in the order the joints came; they wait for a body from now on.
        auto& holders = impl_->letGo;
        holders.clear();
        for (Joint* j = body.holders_; j; j = Impl::NextHolder(*j, body)) holders.push_back(j);
        std::sort(holders.begin(), holders.end(), [](const Joint* x, const Joint* y) { return x->order_ < y->order_; });
        for (Joint* joint : holders) {
            impl_->DropConstraint(*joint);
            impl_->QueueJoint(*joint);
        }
    }
    impl_->Unlist(body);
    impl_->StopSweeping(body);
    if (body.listedDynamic_) Impl::EraseInOrder(impl_->dynamicBodies, body);
    body.listedDynamic_ = false;
    // Its figure's triggers find theirs again once the ragdolls are known again.
    if (body.figure_) {
        body.figure_->owner = nullptr;
        body.figure_ = nullptr;
        ragdollsStale_ = true;
    }
    for (Collider* c : body.solids_) {
        c->body_ = nullptr;
        c->dirty_ = true;
        impl_->Changed(*c);
    }
    body.solids_.clear();
    // Bullet's body and shape stay with the component for its next time in the simulation.
    if (body.body_) body.body_->setCollisionShape(&impl_->emptyShape);
    body.physics_ = nullptr;
    Impl::EraseInOrder(impl_->bodies, body);
    Impl::Take(impl_->changedBodies, body, &Rigidbody::changedAt_);
    Impl::Take(impl_->moved, body, &Rigidbody::movedAt_);
    // Triggers it held now belong to a body above, or to none.
    Recheck(body.object());
    MarkDirty();
}

void PhysicsWorld::Step(float seconds) {
    Impl& im = *impl_;
    Sync();
    ThawRagdolls();
    Sync();

    // Bring the simulation up to date with objects moved by the game since the last step. Layers
    // are looked at only when some object's layer changed since the last look.
    const std::uint64_t layerChanges = SceneObject::LayerChanges();
    const bool layersMoved = layerChanges != im.layersSeen;
    im.layersSeen = layerChanges;
    constexpr std::size_t kFar = 4 * Impl::kFetchAhead;
    for (std::size_t i = 0; i < im.bodies.size(); ++i) {
        // Each body is a wait on memory and most are passed over quickly: the bodies are asked
        // for well ahead, the transforms of the ones not parked nearer, and a dynamic body's
        // speed (read from Bullet's body below, settled or not) nearer still.
        if (i + kFar < im.bodies.size()) {
            const auto* far = reinterpret_cast<const char*>(im.bodies[i + kFar]);
            for (int line = 0; line < 3; ++line) __builtin_prefetch(far + 64 * line);
        }
        if (i + 2 * Impl::kFetchAhead < im.bodies.size()) {
            const Rigidbody& ahead = *im.bodies[i + 2 * Impl::kFetchAhead];
            if (!ahead.parked_) {
                const auto* t = reinterpret_cast<const char*>(&ahead.transform());
                __builtin_prefetch(t);
                __builtin_prefetch(t + 64);
            }
        }
        if (i + Impl::kFetchAhead < im.bodies.size()) {
            const Rigidbody& ahead = *im.bodies[i + Impl::kFetchAhead];
            if (!ahead.isKinematic_ && ahead.body_) __builtin_prefetch(&ahead.body_->getLinearVelocity());
        }
        Rigidbody* b = im.bodies[i];
        if (!b->inWorld_) continue;
        btRigidBody& rb = *b->body_;
        if (b->parked_) {
            if (b->joints_ == 0) {
                if (b->awake_) rb.setActivationState(ISLAND_SLEEPING);
                b->awake_ = false;
                continue;
            }
            // A joint to a simulated body holds it now: it takes part where it is.
            im.Unpark(*b);
        } else if (Impl::Parkable(*b)) {
            im.Park(*b);
            continue;
        }
        if (layersMoved && b->object().layer() != b->layer_) {
            if (b->frozen_) Thaw(*b);
            im.RemoveFromWorld(rb);
            b->layer_ = b->object().layer();
            im.AddToWorld(rb, b->layer_, !b->solids_.empty());
            rb.setGravity(b->useGravity_ ? im.dynamics.getGravity() : btVector3(0, 0, 0));
            rb.activate(true);
            b->awake_ = true;
        }
        Vec3 position;
        Quat rotation;
        if (Impl::MovedSinceLastLook(*b, position, rotation)) {
            const btTransform pose = Pose(position, rotation);
            rb.setWorldTransform(pose);
            if (!b->isKinematic_) rb.setInterpolationWorldTransform(pose);
            // A moved body with nothing to touch and nothing held by it (a bone of a living
            // soldier: its triggers are colliders of their own) stays asleep: nothing needs its bounds or speed.
            if (b->isKinematic_ && b->solids_.empty() && b->joints_ == 0) {
                if (b->awake_) rb.setActivationState(ISLAND_SLEEPING);
                b->awake_ = false;
            } else {
                if (b->frozen_) Thaw(*b);
                rb.activate(true);
                b->awake_ = true;
            }
            b->lastPosition_ = position;
            b->lastRotation_ = rotation;
            b->stillSteps_ = 0;
        } else if (b->isKinematic_ && b->awake_ && ++b->stillSteps_ > 1) {
            // Bullet leaves kinematic bodies awake for good; one that stopped (its speed has
            // been worked out as nothing) sleeps until it moves again. Our own note of it spares
            // a look into Bullet's body for every resting one.
            rb.setActivationState(ISLAND_SLEEPING);
            b->awake_ = false;
        }
        if (!b->isKinematic_) b->stepVelocity_ = FromBt(rb.getLinearVelocity());
    }
    for (std::size_t i = 0; i < im.solos.size(); ++i) {
        Impl::FetchAhead(im.solos, i);
        Collider* c = im.solos[i];
        if (!c->solo_) continue;
        btCollisionObject& object = *c->solo_;
        if (layersMoved && c->object().layer() != c->layer_) {
            im.RemoveFromWorld(object);
            c->layer_ = c->object().layer();
            im.AddToWorld(object, c->layer_, true);
        }
        Vec3 position;
        Quat rotation;
        if (!Impl::MovedSinceLastLook(*c, position, rotation)) {
            // A collider on a body that stopped was tested where it is in the last step: it sleeps
            // until it moves, and its pairs with other sleepers keep their state.
            if (c->soloAwake_) object.setActivationState(ISLAND_SLEEPING);
            c->soloAwake_ = false;
            continue;
        }
        c->lastPosition_ = position;
        c->lastRotation_ = rotation;
        object.setWorldTransform(Pose(position, rotation, c->PlacedCenter()));
        if (Fixed(object)) {
            im.dynamics.updateSingleAabb(&object);
        } else {
            object.activate(true);
            c->soloAwake_ = true;
        }
    }

    // Figures: each trigger that moved is placed anew in its figure; a figure none of whose
    // triggers moved sleeps, its pairs with other sleepers keeping their state.
    bool relayered = false;
    for (std::size_t n = 0; n < im.figures.size(); ++n) {
        // The next figure's first bones asked for while this one is placed.
        if (n + 1 < im.figures.size()) {
            const Figure& next = *im.figures[n + 1];
            const std::size_t ahead = std::min(next.order.size(), Impl::kFetchAhead / 2);
            for (std::size_t k = 0; k < ahead; ++k) {
                next.transforms[static_cast<std::size_t>(next.order[k])]->FetchPose();
            }
            for (const Transform* t : next.above) {
                __builtin_prefetch(t);  // its parent, for the walk up
                t->FetchPose();
            }
        }
        Figure& f = *im.figures[n];
        const bool moved = Impl::PlaceFigure(f, layersMoved, relayered);
        if (moved) {
            f.shape.recalculateLocalAabb();
            f.object.activate(true);
            f.awake = true;
        } else if (f.awake) {
            f.object.setActivationState(ISLAND_SLEEPING);
            f.awake = false;
        }
    }
    if (relayered) {
        // Out of their figures into objects of their own, placed where they are now.
        for (const auto& f : im.figures) {
            for (Collider* c : f->members) {
                if (c->recheck_) im.Changed(*c);
            }
        }
        MarkDirty();
        Sync();
    }

    im.dynamics.stepSimulation(seconds, 0, seconds);
    // Settled bodies pushed into by a mover move from the next step, pushed out as any body would be.
    for (const btCollisionObject* o : im.dispatcher.pushed) {
        if (o->getUserIndex() != kBody) continue;
        auto* b = static_cast<Rigidbody*>(o->getUserPointer());
        if (b->frozen_) Thaw(*b);
    }
    im.dispatcher.pushed.clear();
    Sweep(seconds);

    // Dynamic bodies move their objects, parents first.
    im.moving.clear();
    for (std::size_t i = 0; i < im.dynamicBodies.size(); ++i) {
        // Most of these are settled and skipped at once: the bodies are asked for well ahead, and
        // whether each is awake, and where, from Bullet's body a little later.
        if (i + kFar < im.dynamicBodies.size()) {
            const auto* far = reinterpret_cast<const char*>(im.dynamicBodies[i + kFar]);
            __builtin_prefetch(far);
            __builtin_prefetch(far + 64);
        }
        if (i + Impl::kFetchAhead < im.dynamicBodies.size()) {
            if (const btRigidBody* ahead = im.dynamicBodies[i + Impl::kFetchAhead]->body_.get()) {
                const auto* at = reinterpret_cast<const char*>(ahead);
                for (int line = 0; line < 4; ++line) __builtin_prefetch(at + 64 * line);
            }
        }
        Rigidbody* b = im.dynamicBodies[i];
        if (!b->inWorld_ || b->isKinematic_ || !b->body_->isActive()) continue;
        if (b->mass_ > 0) im.moving.push_back(b);
        const btTransform& pose = b->body_->getWorldTransform();
        const btQuaternion q = pose.getRotation();
        b->transform().position(FromBt(pose.getOrigin()));
        b->transform().rotation(Quat(q.w(), q.x(), q.y(), q.z()));
        WorldPose(b->transform(), b->lastPosition_, b->lastRotation_);
        b->poseStamp_ = b->transform().ChangeStamp();
    }
    Settle(seconds);

    TellContacts();
}

}  // namespace platform
