// New contacts and trigger entries of a step, found in Bullet's manifolds and the swept paths,
// told to the components of both sides.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::TellContacts() {
    Impl& im = *impl_;
    // Pairs with contact points now. A pair with contact points in the last step stays known while
    // it has them; a new pair counts once it touches. Several manifolds for one pair of colliders
    // count once: touching if any touches. Each manifold carries its pair, so a pair of sleepers
    // costs one read; only the new contacts are put in order.
    physics_detail::ContactPairs& pairs = im.dispatcher.contactPairs;
    const std::uint32_t step = ++im.contactStep;
    im.fresh.clear();
    const int manifolds = im.dispatcher.getNumManifolds();
    const auto touches = [](const btPersistentManifold& m) {
        float closest = m.getContactPoint(0).getDistance();
        for (int k = 1; k < m.getNumContacts(); ++k) closest = std::min(closest, m.getContactPoint(k).getDistance());
        return closest <= kTouching;
    };
    // Manifolds lie all over the pool: the one some places ahead is asked for early, and the pair
    // of one nearer.
    constexpr int kManifoldsAhead = 12, kPairsAhead = 6;
    for (int i = 0; i < manifolds; ++i) {
        if (i + kManifoldsAhead < manifolds)
            __builtin_prefetch(&im.dispatcher.getManifoldByIndexInternal(i + kManifoldsAhead)->m_companionIdA);
        if (i + kPairsAhead < manifolds) {
            const int ahead = im.dispatcher.getManifoldByIndexInternal(i + kPairsAhead)->m_companionIdA;
            if (ahead > 0) __builtin_prefetch(&pairs[static_cast<std::size_t>(ahead - 1)]);
        }
        btPersistentManifold& m = *im.dispatcher.getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0 || m.m_companionIdA < 0) continue;
        if (m.m_companionIdA == 0) {
            const btManifoldPoint& p = m.getContactPoint(0);
            Collider* c0 = Impl::ColliderOf(m.getBody0(), p.m_index0);
            Collider* c1 = Impl::ColliderOf(m.getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                m.m_companionIdA = -1;
                continue;
            }
            const bool firstIsBody0 = c0->sequence_ < c1->sequence_;
            Collider* first = firstIsBody0 ? c0 : c1;
            Collider* second = firstIsBody0 ? c1 : c0;
            m.m_companionIdA = static_cast<int>(pairs.Hold(first, second, first->sequence_, second->sequence_, firstIsBody0) + 1);
        }
        const std::size_t index = static_cast<std::size_t>(m.m_companionIdA - 1);
        physics_detail::ContactPair& pair = pairs[index];
        if (pair.seen == step) {
            if (!pair.known && !pair.touching) pair.touching = touches(m);
            continue;
        }
        pair.known = pair.seen + 1 == step && (pair.known || pair.touching);
        pair.seen = step;
        pair.manifold = &m;
        pair.touching = !pair.known && touches(m);
        if (!pair.known) im.fresh.push_back(index);
    }
    pairs.Sweep();

    im.calls.clear();
    for (const std::size_t index : im.fresh) {
        const physics_detail::ContactPair& pair = pairs[index];
        if (!pair.touching) continue;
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
