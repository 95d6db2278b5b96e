// Which bodies make one ragdoll, for the pair filter.
#include "platform/physics/PhysicsWorldImpl.h"


namespace platform {

using namespace physics_detail;

bool PhysicsWorld::SameRagdoll(const Rigidbody& a, const Rigidbody& b) { return a.ragdoll_ == b.ragdoll_; }

void PhysicsWorld::FindRagdolls() {
    Impl& im = *impl_;
    for (Rigidbody* b : im.bodies) b->ragdoll_ = b;
    // Union by joints whose sides do not collide; the group's first body is the one that stays.
    const auto root = [](const Rigidbody* r) {
        while (r->ragdoll_ != r) r = r->ragdoll_;
        return r;
    };
    const auto unite = [&](Rigidbody* x, Rigidbody* y) {
        const Rigidbody* rx = root(x);
        const Rigidbody* ry = root(y);
        if (rx == ry) return;
        if (ry < rx) std::swap(rx, ry);
        const_cast<Rigidbody*>(ry)->ragdoll_ = rx;
    };
    for (const Joint* j : im.joints) {
        if (j->enableCollision_) continue;
        Rigidbody* a = j->object().Get<Rigidbody>();
        Rigidbody* b = j->connectedBody();
        if (a && b && a->physics_ == this && b->physics_ == this) unite(a, b);
    }
    // Bodies carried under a ragdoll's body (a helmet, a rifle) are its parts as well.
    for (Rigidbody* b : im.bodies) {
        for (const SceneObject* o = b->object().parent(); o; o = o->parent()) {
            Rigidbody* carrier = o->Get<Rigidbody>();
            if (!carrier || carrier->physics_ != this) continue;
            unite(carrier, b);
            break;
        }
    }
    for (Rigidbody* b : im.bodies) {
        b->ragdoll_ = root(b);
        b->grouped_ = false;
    }
    for (Rigidbody* b : im.bodies) {
        if (b->ragdoll_ != b) b->grouped_ = const_cast<Rigidbody*>(b->ragdoll_)->grouped_ = true;
    }
}

}  // namespace platform
