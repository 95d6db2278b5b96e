// Figures: the triggers on a ragdoll's bodies as children of one Bullet object, so a living
// soldier's thirteen bones cost the broadphase one proxy.
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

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
    f->shape.addChildShape(
        Pose(c.lastPosition_, c.lastRotation_) * btTransform(btQuaternion::getIdentity(), ToBt(c.center_)),
        c.shape_.get());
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
    f->shape.removeChildShapeByIndex(c.figureChild_);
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
            spareFigures.push_back(std::move(figures[i]));
            figures[i] = std::move(figures.back());
            figures.pop_back();
            continue;
        }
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
    // A member not marked for a look has the body it joined on, still in the simulation.
    for (const auto& f : figures) {
        for (Collider* c : f->members) {
            if (c->recheck_ || c->dirty_) continue;
            if (c->figureBody_->ragdoll_ != f->owner || !c->figureBody_->grouped_) c->recheck_ = true;
        }
    }
    // Triggers on bodies that were alone when they joined may be on a ragdoll now.
    for (Collider* c : solos) {
        if (!c->solo_ || !c->solo_->isKinematicObject() || c->recheck_) continue;
        if (const Rigidbody* body = c->attachedRigidbody(); body && body->grouped_) c->recheck_ = true;
    }
}

}  // namespace platform
