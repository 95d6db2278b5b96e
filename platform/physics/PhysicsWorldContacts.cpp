// New contacts and trigger entries of a step, found in Bullet's manifolds and the swept paths,
// told to the components of both sides.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::TellContacts() {
    Impl& im = *impl_;
    // Pairs with contact points now. A pair seen in the last step stays while it has contact
    // points; a new pair counts once it touches. Several manifolds for one pair of colliders count
    // once: touching if any touches. Pairs are found by their colliders, not sorted: only the new
    // contacts are put in order.
    std::swap(im.previous, im.current);
    std::swap(im.previousIndex, im.currentIndex);
    im.current.clear();
    const int manifolds = im.dispatcher.getNumManifolds();
    im.currentIndex.Reset(static_cast<std::size_t>(manifolds));
    const auto touches = [](const btPersistentManifold& m) {
        float closest = m.getContactPoint(0).getDistance();
        for (int k = 1; k < m.getNumContacts(); ++k) closest = std::min(closest, m.getContactPoint(k).getDistance());
        return closest <= kTouching;
    };
    constexpr int kAhead = 8;
    for (int i = 0; i < manifolds; ++i) {
        if (i + kAhead < manifolds) __builtin_prefetch(&im.dispatcher.getManifoldByIndexInternal(i + kAhead)->m_companionIdA);
        btPersistentManifold& m = *im.dispatcher.getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue;
        ManifoldPair pair;
        if (const ManifoldPair* seen = im.dispatcher.KnownPair(m)) {
            pair = *seen;
        } else {
            const btManifoldPoint& p = m.getContactPoint(0);
            Collider* c0 = Impl::ColliderOf(m.getBody0(), p.m_index0);
            Collider* c1 = Impl::ColliderOf(m.getBody1(), p.m_index1);
            if (c0 && c1 && c0 != c1) {
                pair.firstIsBody0 = c0->sequence_ < c1->sequence_;
                pair.first = pair.firstIsBody0 ? c0 : c1;
                pair.second = pair.firstIsBody0 ? c1 : c0;
                pair.a = pair.first->sequence_;
                pair.b = pair.second->sequence_;
            }
            im.dispatcher.Remember(m, pair);
        }
        if (!pair.first) continue;
        std::size_t free = 0;
        const long at = im.currentIndex.Find(im.current, pair.a, pair.b, free);
        if (at >= 0) {
            Pair& same = im.current[static_cast<std::size_t>(at)];
            if (!same.known && !same.touching) same.touching = touches(m);
            continue;
        }
        std::size_t unused = 0;
        const long before = im.previousIndex.Find(im.previous, pair.a, pair.b, unused);
        const bool known =
            before >= 0 && (im.previous[static_cast<std::size_t>(before)].known || im.previous[static_cast<std::size_t>(before)].touching);
        im.currentIndex.Put(free, im.current.size());
        im.current.push_back(Pair{pair.a, pair.b, pair.first, pair.second, &m, pair.firstIsBody0, !known && touches(m), known});
    }

    im.calls.clear();
    for (const Pair& pair : im.current) {
        if (pair.known || !pair.touching) continue;
        PendingCall& call = im.calls.emplace_back();
        call.a = pair.first;
        call.b = pair.second;
        call.trigger = pair.first->isTrigger_ || pair.second->isTrigger_;
        call.relativeVelocity = Impl::BodyVelocity(pair.first) - Impl::BodyVelocity(pair.second);
        const btPersistentManifold& m = *pair.manifold;
        call.pointCount = std::min(m.getNumContacts(), Contact::kMaxPoints);
        for (int k = 0; k < call.pointCount; ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            // Bullet's normal points from body 1 to body 0.
            const Vec3 normal = FromBt(p.m_normalWorldOnB) * (pair.firstIsBody0 ? 1.0f : -1.0f);
            call.points[static_cast<std::size_t>(k)] = ContactPoint{
                (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f, normal, p.getDistance()};
        }
    }
    im.calls.insert(im.calls.end(), im.sweptCalls.begin(), im.sweptCalls.end());
    std::sort(im.calls.begin(), im.calls.end(), [](const PendingCall& x, const PendingCall& y) {
        return x.a->sequence_ != y.a->sequence_ ? x.a->sequence_ < y.a->sequence_ : x.b->sequence_ < y.b->sequence_;
    });

    // Tell both sides: each collider's object, then its body's object when that is another one.
    const auto tell = [](Collider& self, Collider& other, const PendingCall& call, bool forFirst) {
        Contact contact;
        contact.collider = &other;
        contact.thisCollider = &self;
        contact.pointCount = call.pointCount;
        contact.relativeVelocity = forFirst ? call.relativeVelocity : -call.relativeVelocity;
        for (int k = 0; k < call.pointCount; ++k) {
            ContactPoint p = call.points[static_cast<std::size_t>(k)];
            if (!forFirst) p.normal = -p.normal;
            contact.points[static_cast<std::size_t>(k)] = p;
        }
        SceneObject* targets[2] = {&self.object(), nullptr};
        if (Rigidbody* body = self.attachedRigidbody(); body && &body->object() != targets[0])
            targets[1] = &body->object();
        for (SceneObject* target : targets) {
            if (!target) continue;
            const auto& components = target->components();
            const std::size_t count = components.size();
            for (std::size_t i = 0; i < count && i < components.size(); ++i) {
                if (call.trigger) {
                    World::SendTriggered(*components[i], other);
                } else {
                    World::SendContact(*components[i], contact);
                }
            }
        }
    };
    const auto present = [this](const Collider* c) { return c->physics_ == this; };
    for (const PendingCall& call : im.calls) {
        if (present(call.a) && present(call.b)) tell(*call.a, *call.b, call, true);
        if (present(call.a) && present(call.b)) tell(*call.b, *call.a, call, false);
    }
}

}  // namespace platform
