// Figures: the triggers on a ragdoll's bodies as children of one Bullet object, so a living
// soldier's thirteen bones cost the broadphase one proxy.
#include "platform/physics/PhysicsWorldImpl.h"

#include <limits>

namespace platform {

using namespace physics_detail;

namespace {

// Each child's parent among the children, and an order that puts parents first.
void Order(Figure& f) {
    const std::size_t n = f.members.size();
    f.parent.assign(n, -1);
    f.rigid.assign(n, 0);
    // Not yet placed in this order: every child is placed at its next look.
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    f.positions.assign(n, Vec3{kNone});
    f.rotations.assign(n, Quat{kNone, kNone, kNone, kNone});
    f.transforms.resize(n);
    f.centres.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        f.transforms[i] = &f.members[i]->transform();
        f.centres[i] = f.members[i]->PlacedCenter();
    }
    std::vector<int>& order = f.order;
    order.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Transform* above = f.members[i]->transform().parent();
        for (std::size_t j = 0; j < n && above; ++j) {
            if (&f.members[j]->transform() == above) {
                f.parent[i] = static_cast<int>(j);
                break;
            }
        }
    }
    // A child goes once its parent has gone; the rest (parents outside the figure) first.
    std::vector<char> placed(n, 0);
    while (order.size() < n) {
        const std::size_t before = order.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int p = f.parent[i];
            if (placed[i] || (p >= 0 && !placed[static_cast<std::size_t>(p)])) continue;
            placed[i] = 1;
            order.push_back(static_cast<int>(i));
        }
        if (order.size() == before) break;  // no cycle can be in a hierarchy; kept safe all the same
    }
    f.above.clear();
    if (!order.empty()) {
        for (const Transform* p = f.transforms[static_cast<std::size_t>(order.front())]->parent(); p; p = p->parent()) {
            f.above.push_back(p);
        }
    }
}

// A pose from the whole walk up the parents, and whether no scale lies above the object.
void WalkedPose(const Transform& t, Vec3& position, Quat& rotation, char& rigid) {
    WorldPose(t, position, rotation);
    rigid = 1;
    for (const Transform* p = t.parent(); p && rigid; p = p->parent()) rigid = p->localScale() == Vec3{1};
}

}  // namespace

bool PhysicsWorld::Impl::JoinFigure(Collider& c, Rigidbody& body) {
    Rigidbody& first = *const_cast<Rigidbody*>(body.ragdoll_);
    const int layer = c.object().layer();
    Figure* f = first.figure_;
    if (f && f->layer != layer) return false;
    if (!f) {
        if (spareFigures.empty()) {
            figures.push_back(std::make_unique<Figure>());
        } else {
            figures.push_back(std::move(spareFigures.back()));
            spareFigures.pop_back();
        }
        f = figures.back().get();
        f->owner = &first;
        f->layer = layer;
        first.figure_ = f;
    }
    WorldPose(c.transform(), c.lastPosition_, c.lastRotation_);
    c.poseStamp_ = c.transform().ChangeStamp();
    f->shape.Add(Pose(c.lastPosition_, c.lastRotation_, c.PlacedCenter()), c.shape_.get());
    c.figure_ = f;
    c.figureChild_ = static_cast<int>(f->members.size());
    c.figureBody_ = &body;
    c.layer_ = layer;
    f->members.push_back(&c);
    f->reshaped = figuresReshaped = true;
    return true;
}

void PhysicsWorld::Impl::DropFigure(Collider& c) {
    Figure* f = c.figure_;
    if (!f) return;
    // Bullet moves the last child into the place of the one taken out: so do the members.
    const auto i = static_cast<std::size_t>(c.figureChild_);
    f->shape.Remove(c.figureChild_);
    f->members[i] = f->members.back();
    f->members[i]->figureChild_ = c.figureChild_;
    f->members.pop_back();
    c.figure_ = nullptr;
    c.figureChild_ = -1;
    c.figureBody_ = nullptr;
    f->reshaped = figuresReshaped = true;
}

void PhysicsWorld::Impl::TidyFigures() {
    if (!figuresReshaped) return;
    figuresReshaped = false;
    for (std::size_t i = 0; i < figures.size();) {
        Figure& f = *figures[i];
        if (!f.reshaped) {
            ++i;
            continue;
        }
        f.reshaped = false;
        if (f.members.empty()) {
            if (f.inWorld) RemoveFromWorld(f.object);
            f.inWorld = f.awake = false;
            if (f.owner && f.owner->figure_ == &f) f.owner->figure_ = nullptr;
            f.owner = nullptr;
            f.layer = -1;
            f.regrouped = false;
            spareFigures.push_back(std::move(figures[i]));
            figures[i] = std::move(figures.back());
            figures.pop_back();
            continue;
        }
        Order(f);
        f.shape.recalculateLocalAabb();
        if (f.inWorld) {
            dynamics.updateSingleAabb(&f.object);
        } else {
            AddToWorld(f.object, f.layer, true);
            f.inWorld = true;
        }
        f.object.activate(true);
        f.awake = true;
        ++i;
    }
}

void PhysicsWorld::Impl::RecheckFigures() {
    // A member not marked for a look has the body it joined on, still in the simulation. Only a
    // figure whose ragdoll was grouped again, or whose first body left, can have one that has not.
    for (const auto& f : figures) {
        if (!f->regrouped && f->owner) continue;
        f->regrouped = false;
        for (Collider* c : f->members) {
            if (c->recheck_ || c->dirty_) continue;
            if (c->figureBody_->ragdoll_ != f->owner || !c->figureBody_->grouped_) Recheck(*c);
        }
    }
    // Triggers on bodies that were alone when they joined may be on a ragdoll now.
    for (Collider* c : solos) {
        if (!c->solo_ || !c->solo_->isKinematicObject() || c->recheck_) continue;
        if (const Rigidbody* body = c->attachedRigidbody(); body && body->grouped_) Recheck(*c);
    }
}

bool PhysicsWorld::Impl::PlaceFigure(Figure& f, bool layersMoved, bool& relayered) {
    bool moved = false;
    if (f.reshaped || f.order.size() != f.members.size()) Order(f);
    if (layersMoved) {
        // The children of a figure share its layer: one whose object went to another leaves it.
        for (Collider* c : f.members) {
            if (c->object().layer() == f.layer) continue;
            c->recheck_ = true;
            relayered = true;
        }
    }
    const std::size_t n = f.order.size();
    for (std::size_t at = 0; at < n; ++at) {
        if (at + kFetchAhead / 2 < n) f.transforms[static_cast<std::size_t>(f.order[at + kFetchAhead / 2])]->FetchPose();
        const int k = f.order[at];
        const auto i = static_cast<std::size_t>(k);
        const Transform& t = *f.transforms[i];
        Vec3 position;
        Quat rotation;
        const int p = f.parent[i];
        if (p >= 0 && f.rigid[static_cast<std::size_t>(p)]) {
            // On its parent's bone: one step from the pose the parent has just been given.
            const auto j = static_cast<std::size_t>(p);
            const Vec3 scale = f.transforms[j]->localScale();
            position = f.rotations[j] * (scale * t.localPosition()) + f.positions[j];
            rotation = f.rotations[j] * t.localRotation();
            f.rigid[i] = scale == Vec3{1};
        } else {
            WalkedPose(t, position, rotation, f.rigid[i]);
        }
        if (position == f.positions[i] && rotation == f.rotations[i]) continue;
        f.positions[i] = position;
        f.rotations[i] = rotation;
        btTransform pose = Pose(position, rotation);
        pose.setOrigin(pose(ToBt(f.centres[i])));
        f.shape.Place(k, pose);
        moved = true;
    }
    return moved;
}

}  // namespace platform
