// Which bodies make one ragdoll, for the pair filter. Found again only for the bodies whose links
// changed (a body or joint joined, left or moved in the hierarchy), with the ragdolls they were and
// are now part of: a death or a removal among thousands of bodies costs what its figure holds.
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

bool PhysicsWorld::SameRagdoll(const Rigidbody& a, const Rigidbody& b) { return a.ragdoll_ == b.ragdoll_; }

void PhysicsWorld::RegroupLater(Rigidbody* body) {
    if (!body || body->physics_ != this) return;
    if (!body->regroup_) {
        body->regroup_ = true;
        impl_->regroup.push_back(body);
    }
    ragdollsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Regroup(const Joint& joint) {
    RegroupLater(joint.object().Get<Rigidbody>());
    RegroupLater(joint.connectedBody());
}

void PhysicsWorld::FindRagdolls() {
    Impl& im = *impl_;
    auto& group = im.regroup;
    auto& links = im.links;
    links.clear();
    const auto take = [&](Rigidbody* b) {
        if (!b || b->physics_ != this || b->regroup_) return;
        b->regroup_ = true;
        group.push_back(b);
    };
    // Grow the queued bodies to their ragdolls as they were, their carriers and the bodies their
    // joints hold; note the links. Nothing outside is linked to anything inside.
    for (std::size_t i = 0; i < group.size(); ++i) {
        Rigidbody* b = group[i];
        for (Rigidbody* r = b->ragdollNext_; r != b; r = r->ragdollNext_) take(r);
        // Bodies carried under a ragdoll's body (a helmet, a rifle) are its parts as well.
        for (const SceneObject* o = b->object().parent(); o; o = o->parent()) {
            Rigidbody* carrier = o->Get<Rigidbody>();
            if (!carrier || carrier->physics_ != this) continue;
            take(carrier);
            links.emplace_back(carrier, b);
            break;
        }
        // Joints whose sides do not collide join their bodies.
        for (const auto& component : b->object().components()) {
            const auto* j = dynamic_cast<const Joint*>(component.get());
            if (!j || j->physics_ != this || j->enableCollision_ || j->object().Get<Rigidbody>() != b) continue;
            Rigidbody* other = j->connectedBody();
            if (!other) continue;
            if (other->physics_ != this) {
                // Joined to it once it comes.
                if (std::find(im.jointsAwaitingBody.begin(), im.jointsAwaitingBody.end(), j) ==
                    im.jointsAwaitingBody.end()) {
                    im.jointsAwaitingBody.push_back(const_cast<Joint*>(j));
                }
                continue;
            }
            take(other);
            links.emplace_back(b, other);
        }
    }
    // The figures of the ragdolls as they were: only their triggers may find another body's now.
    for (Rigidbody* b : group) {
        if (b->figure_) b->figure_->regrouped = true;
    }
    // Union by the links; the group's first body is the one that stays.
    for (Rigidbody* b : group) b->ragdoll_ = b;
    const auto root = [](const Rigidbody* r) {
        while (r->ragdoll_ != r) r = r->ragdoll_;
        return r;
    };
    for (const auto& [x, y] : links) {
        const Rigidbody* rx = root(x);
        const Rigidbody* ry = root(y);
        if (rx == ry) continue;
        if (ry < rx) std::swap(rx, ry);
        const_cast<Rigidbody*>(ry)->ragdoll_ = rx;
    }
    for (Rigidbody* b : group) {
        b->ragdoll_ = root(b);
        b->ragdollNext_ = b;
        b->grouped_ = false;
    }
    for (Rigidbody* b : group) {
        if (b->ragdoll_ == b) continue;
        auto* first = const_cast<Rigidbody*>(b->ragdoll_);
        b->ragdollNext_ = first->ragdollNext_;
        first->ragdollNext_ = b;
        b->grouped_ = first->grouped_ = true;
    }
    for (Rigidbody* b : group) b->regroup_ = false;
    group.clear();
}

}  // namespace platform
