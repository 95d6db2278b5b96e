#pragma once
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics_detail {

// Pairs that never touch are not made: two objects that cannot move, unless one is a trigger on a
// body or one is a settled body and the other a solid the game moves; two parts of one ragdoll;
// and any two whose layers do not collide.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        // The parts of one body do not touch each other (a trigger volume on it included).
        const Rigidbody* ownerA = Owner(*a);
        const Rigidbody* ownerB = Owner(*b);
        if (ownerA && ownerA == ownerB) return false;
        // Nor do the parts of one ragdoll meet each other: limbs overlap where they join, and a
        // falling figure's bones kept apart by their joints alone cost the solver far less.
        if (ownerA && ownerB && PhysicsWorld::SameRagdoll(*ownerA, *ownerB)) return false;
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
        if (!trigger && ((Settled(*a) && Driven(*b)) || (Settled(*b) && Driven(*a)))) return true;
        return trigger && !(Fixed(*a) && Fixed(*b));
    }
    // A body at rest held out of the simulation: a solid the game drives into it shoves it.
    static bool Settled(const btCollisionObject& o) {
        return o.getUserIndex() == kBody && !static_cast<const Rigidbody*>(o.getUserPointer())->isKinematic();
    }
    static bool Driven(const btCollisionObject& o) { return o.isKinematicObject() && !Settled(o); }
};

}  // namespace platform::physics_detail
