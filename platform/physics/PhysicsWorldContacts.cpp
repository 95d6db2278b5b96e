// New contacts and trigger entries of a step, found in Bullet's manifolds and the swept paths,
// told to the components of both sides.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace platform {

using namespace physics_detail;

void PhysicsWorld::TellContacts() {
    Impl& im = *impl_;
    // Pairs touching now, sorted by their colliders' registration order.
    std::swap(im.previous, im.current);
    im.current.clear();
    const int manifolds = im.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        Collider* c0 = Impl::ColliderOf(m->getBody0(), p.m_index0);
        Collider* c1 = Impl::ColliderOf(m->getBody1(), p.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        float closest = p.getDistance();
        for (int k = 1; k < m->getNumContacts(); ++k) closest = std::min(closest, m->getContactPoint(k).getDistance());
        const bool zeroFirst = c0->sequence_ < c1->sequence_;
        Collider* first = zeroFirst ? c0 : c1;
        Collider* second = zeroFirst ? c1 : c0;
        im.current.push_back(
            Pair{first->sequence_, second->sequence_, first, second, m, zeroFirst, closest <= kTouching});
    }
    const auto byColliders = [](const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    std::sort(im.current.begin(), im.current.end(), byColliders);
    // Several manifolds for one pair of colliders count once: touching if any touches.
    auto out = im.current.begin();
    for (auto it = im.current.begin(); it != im.current.end(); ++it) {
        if (out != im.current.begin() && (out - 1)->a == it->a && (out - 1)->b == it->b) {
            (out - 1)->touching = (out - 1)->touching || it->touching;
            continue;
        }
        *out++ = *it;
    }
    im.current.erase(out, im.current.end());

    // A pair seen in the last step stays while it has contact points; a new pair counts once it touches.
    im.calls.clear();
    std::size_t before = 0;
    auto kept = im.current.begin();
    for (Pair& pair : im.current) {
        while (before < im.previous.size() && byColliders(im.previous[before], pair)) ++before;
        const bool known =
            before < im.previous.size() && im.previous[before].a == pair.a && im.previous[before].b == pair.b;
        if (!known && !pair.touching) continue;  // near but not touching: not a contact yet
        *kept++ = pair;
        if (known) continue;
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
    im.current.erase(kept, im.current.end());
    if (!im.sweptCalls.empty()) {
        im.calls.insert(im.calls.end(), im.sweptCalls.begin(), im.sweptCalls.end());
        std::sort(im.calls.begin(), im.calls.end(), [](const PendingCall& x, const PendingCall& y) {
            return x.a->sequence_ != y.a->sequence_ ? x.a->sequence_ < y.a->sequence_ : x.b->sequence_ < y.b->sequence_;
        });
    }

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
