// Bringing Bullet's objects up to date with the colliders and bodies that changed.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::Impl::Resort() {
    shifted.clear();
    for (Rigidbody* b : moved) {
        b->movedAt_ = -1;
        int depth = 0;
        for (const SceneObject* o = b->object().parent(); o; o = o->parent()) ++depth;
        if (depth != b->depth_) shifted.emplace_back(b, depth);
    }
    moved.clear();
    if (shifted.empty()) return;
    std::sort(shifted.begin(), shifted.end(), [](const auto& x, const auto& y) { return Before(x.first, y.first); });
    RemoveShifted(bodies, false);
    RemoveShifted(dynamicBodies, true);
    // Come from shallower: before the bodies already there, in their old order; from deeper: after them.
    for (auto it = shifted.rbegin(); it != shifted.rend(); ++it) {
        if (it->second > it->first->depth_) it->first->rank_ = --lowRank;
    }
    for (auto& [b, depth] : shifted) {
        if (depth < b->depth_) b->rank_ = ++nextRank;
        b->depth_ = depth;
    }
    std::sort(shifted.begin(), shifted.end(), [](const auto& x, const auto& y) { return Before(x.first, y.first); });
    InsertShifted(bodies, false);
    InsertShifted(dynamicBodies, true);
}

void PhysicsWorld::Impl::RemoveShifted(std::vector<Rigidbody*>& list, bool dynamicOnly) {
    // Found by halving while their keys are the old ones, then the rest closed up in one pass.
    places.clear();
    for (const auto& [b, depth] : shifted) {
        if (dynamicOnly && !b->listedDynamic_) continue;
        const auto at = std::lower_bound(list.begin(), list.end(), b, Before);
        if (at != list.end() && *at == b) places.push_back(static_cast<std::size_t>(at - list.begin()));
    }
    if (places.empty()) return;
    std::size_t out = places.front();
    for (std::size_t j = 0; j < places.size(); ++j) {
        const std::size_t from = places[j] + 1;
        const std::size_t to = j + 1 < places.size() ? places[j + 1] : list.size();
        out = static_cast<std::size_t>(std::move(list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(to),
                                                 list.begin() + static_cast<long>(out)) -
                                       list.begin());
    }
    list.resize(out);
}

void PhysicsWorld::Impl::InsertShifted(std::vector<Rigidbody*>& list, bool dynamicOnly) {
    // Where each goes among the rest, by its new key; then all put in, moving each body once.
    places.clear();
    for (const auto& [b, depth] : shifted) {
        if (dynamicOnly && !b->listedDynamic_) continue;
        places.push_back(static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), b, Before) - list.begin()));
    }
    if (places.empty()) return;
    std::size_t end = list.size();
    list.resize(end + places.size());
    std::size_t j = places.size();
    for (auto it = shifted.rbegin(); it != shifted.rend(); ++it) {
        if (dynamicOnly && !it->first->listedDynamic_) continue;
        --j;
        const auto at = static_cast<long>(places[j]);
        std::move_backward(list.begin() + at, list.begin() + static_cast<long>(end),
                           list.begin() + static_cast<long>(end + j + 1));
        list[places[j] + j] = it->first;
        end = places[j];
    }
}

void PhysicsWorld::Sync() {
    if (!dirty_) return;
    dirty_ = false;
    Impl& im = *impl_;

    // Ragdolls first: new pairs are filtered as soon as their colliders join the simulation.
    if (ragdollsStale_) {
        FindRagdolls();
        im.RecheckFigures();
    }
    ragdollsStale_ = false;

    // Colliders: their shapes, which body holds them, and the objects of their own; only the ones
    // that changed, or whose body may have, need looking at, in the order they joined.
    auto& colliders = im.visitedColliders;
    std::swap(colliders, im.changedColliders);
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* x, const Collider* y) { return x->sequence_ < y->sequence_; });
    for (Collider* c : colliders) c->changedAt_ = -1;
    for (Collider* c : colliders) {
        if (!c->dirty_ && !c->recheck_) continue;
        c->recheck_ = false;
        const Vec3 scale = c->transform().lossyScale();
        const bool stale = c->dirty_ || !c->shape_ || scale != c->shapeScale_;
        if (stale) {
            if (Rigidbody* holder = c->body_) {
                // Out of the simulation before the shape it holds goes.
                im.Unlist(*holder);
                holder->dirty_ = true;
                im.Changed(*holder);
            }
            im.DropSolo(*c);
            im.DropFigure(*c);
            c->shape_ = c->MakeShape(scale);
            c->shapeScale_ = scale;
            c->dirty_ = false;
        }
        Rigidbody* attached = c->attachedRigidbody();
        if (attached && !attached->physics_) attached = nullptr;
        Rigidbody* holder = c->isTrigger_ || !c->shape_ ? nullptr : attached;
        if (holder != c->body_) {
            if (c->body_) {
                c->body_->dirty_ = true;
                im.Changed(*c->body_);
                std::erase(c->body_->solids_, c);
            }
            if (holder) {
                holder->dirty_ = true;
                im.Changed(*holder);
                auto& solids = holder->solids_;
                const auto at =
                    std::lower_bound(solids.begin(), solids.end(), c,
                                     [](const Collider* x, const Collider* y) { return x->sequence_ < y->sequence_; });
                solids.insert(at, c);
            }
            c->body_ = holder;
        }
        const bool wantsSolo = holder == nullptr && c->shape_ != nullptr;
        // A trigger on a body of a ragdoll goes into the ragdoll's figure.
        Rigidbody* figureBody = wantsSolo && attached && attached->grouped_ ? attached : nullptr;
        if (c->figure_ && (figureBody != c->figureBody_ || c->figure_ != figureBody->ragdoll_->figure_ ||
                           c->figure_->layer != c->object().layer())) {
            im.DropFigure(*c);
        }
        if (figureBody && !c->figure_ && im.JoinFigure(*c, *figureBody)) im.DropSolo(*c);
        if (c->figure_) {
            // Its object may have moved in the hierarchy: the figure's order is found again.
            c->figure_->reshaped = im.figuresReshaped = true;
            continue;
        }
        int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c->solo_ && (!wantsSolo || c->solo_->getCollisionFlags() != flags)) im.DropSolo(*c);
        if (wantsSolo && !c->solo_) {
            c->solo_ = std::make_unique<btCollisionObject>();
            im.solos.push_back(c);
            c->solo_->setCollisionShape(c->shape_.get());
            c->solo_->setCollisionFlags(flags);
            c->solo_->setUserIndex(kSoloCollider);
            c->solo_->setUserPointer(c);
            WorldPose(c->transform(), c->lastPosition_, c->lastRotation_);
            c->poseStamp_ = c->transform().ChangeStamp();
            const btTransform pose = Pose(c->lastPosition_, c->lastRotation_, c->PlacedCenter());
            c->solo_->setWorldTransform(pose);
            c->solo_->setInterpolationWorldTransform(pose);
            c->layer_ = c->object().layer();
            im.AddToWorld(*c->solo_, c->layer_, true);
            // Static colliders keep their bounds until moved; the ones on bodies are kept up to date.
            if (!attached) c->solo_->setActivationState(ISLAND_SLEEPING);
            c->soloAwake_ = attached != nullptr;
        }
    }

    colliders.clear();

    im.TidyFigures();

    if (!im.moved.empty()) im.Resort();

    // Bodies whose colliders or settings changed, parents first; the dynamic ones among all bodies
    // kept in the same order.
    bool bodiesChanged = false;
    auto& bodies = im.visitedBodies;
    std::swap(bodies, im.changedBodies);
    std::sort(bodies.begin(), bodies.end(), Impl::Before);
    for (Rigidbody* b : bodies) b->changedAt_ = -1;
    for (Rigidbody* b : bodies) {
        if (b->listedDynamic_ == b->isKinematic_) {
            b->listedDynamic_ = !b->isKinematic_;
            if (b->listedDynamic_) {
                Impl::InsertInOrder(im.dynamicBodies, *b);
            } else {
                Impl::EraseInOrder(im.dynamicBodies, *b);
            }
        }
        if (!b->dirty_) continue;
        b->dirty_ = false;
        bodiesChanged = true;
        im.QueueJoints(*b);
        Vec3 position;
        Quat rotation;
        WorldPose(b->transform(), position, rotation);
        const btTransform pose = Pose(position, rotation);
        if (!b->body_) {
            b->compound_ = std::make_unique<btCompoundShape>(false, 0);
            b->body_ =
                std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b->compound_.get()));
            b->body_->setUserIndex(kBody);
            b->body_->setUserPointer(b);
        }
        if (!b->placed_) {
            // New, or back from a time out of the simulation: where its object is, at its own speed.
            b->placed_ = true;
            b->body_->clearForces();
            b->body_->setWorldTransform(pose);
            b->body_->setInterpolationWorldTransform(pose);
            b->body_->setLinearVelocity(ToBt(b->velocity_));
            b->body_->setAngularVelocity(ToBt(b->angularVelocity_));
            b->lastPosition_ = position;
            b->lastRotation_ = rotation;
            b->poseStamp_ = b->transform().ChangeStamp();
        }
        btRigidBody& rb = *b->body_;
        // Its Bullet pose waited while it held nothing: where its object is now.
        if (b->placed_) Impl::Posed(*b);
        im.Unlist(*b);
        if (b->frozen_) Thaw(*b);  // and made afresh below from its own settings

        const bool single = b->solids_.size() == 1 && &b->solids_.front()->object() == &b->object() &&
                            b->solids_.front()->PlacedCenter() == Vec3{0};
        if (single) {
            rb.setCollisionShape(b->solids_.front()->shape_.get());
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids_.size()));
            const btTransform toBody = pose.inverse();
            for (Collider* c : b->solids_) {
                Vec3 where;
                Quat turn;
                WorldPose(c->transform(), where, turn);
                compound->addChildShape(toBody * Pose(where, turn, c->PlacedCenter()), c->shape_.get());
            }
            rb.setCollisionShape(compound.get());
            b->compound_ = std::move(compound);
        }

        const bool wasKinematic = rb.isKinematicObject();
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b->isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (wasKinematic && !b->isKinematic_) {
            // Set loose from rest: the speed Bullet derived from the transform's moves is not the body's.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        rb.setCollisionFlags(flags);
        if (b->isKinematic_ || b->mass_ <= 0) {
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b->solids_.empty()) rb.getCollisionShape()->calculateLocalInertia(b->mass_, inertia);
            rb.setMassProps(b->mass_, inertia);
        }
        rb.updateInertiaTensor();
        rb.setDamping(1 - std::exp(-std::max(0.0f, b->drag_)), 1 - std::exp(-std::max(0.0f, b->angularDrag_)));
        const float sleepSpeed = std::sqrt(2 * std::max(0.0f, b->sleepThreshold_));
        rb.setSleepingThresholds(sleepSpeed, sleepSpeed);
        rb.setFlags(b->useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b->layer_ = b->object().layer();
        // A lone sphere on the body's own object may be swept instead of simulated.
        const bool sweep = b->collisionDetectionMode_ == CollisionDetectionMode::Swept && single && !b->isKinematic_ &&
                           b->mass_ > 0 && b->solids_.front()->shape_->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        if (sweep) {
            if (!b->swept_) im.swept.push_back(b);
            im.sweptLayers |= 1u << static_cast<unsigned>(b->layer_);
            b->swept_ = true;
            b->stillSteps_ = 0;
            b->awake_ = true;
            continue;
        }
        im.StopSweeping(*b);
        if (b->collisionDetectionMode_ != CollisionDetectionMode::Discrete && !b->solids_.empty()) {
            btVector3 centre;
            btScalar radius;
            rb.getCollisionShape()->getBoundingSphere(centre, radius);
            rb.setCcdMotionThreshold(radius * 0.5f);
            rb.setCcdSweptSphereRadius(radius * 0.4f);
        } else {
            rb.setCcdMotionThreshold(0);
        }
        b->stillSteps_ = 0;
        if (Impl::Parkable(*b)) {
            im.Park(*b);
            continue;
        }
        im.AddToWorld(rb, b->layer_, !b->solids_.empty());
        rb.setGravity(b->useGravity_ ? im.dynamics.getGravity() : btVector3(0, 0, 0));
        b->inWorld_ = true;
        b->stillSteps_ = 0;
        rb.activate(true);
        b->awake_ = true;
    }
    bodies.clear();
    // Nothing the walks above mark waits unseen.
    if (!im.changedColliders.empty() || !im.changedBodies.empty()) MarkDirty();
    SyncJoints(bodiesChanged);
}

}  // namespace platform
