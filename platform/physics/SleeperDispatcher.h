#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <typeinfo>
#include <vector>

#include "platform/physics/ContactPairs.h"
#include "platform/physics/UnheardPair.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class Collider;
}

namespace platform::physics_detail {

// Pairs whose two sides are both asleep (nothing moved them since the pair was last tested) keep
// the manifold of that test: the same contacts and trigger overlaps, no narrowphase. Bullet would
// also skip a pair of sleepers that was never tested (a collider placed beside resting ones); that
// one is tested once here.
struct SleeperDispatcher : btCollisionDispatcher {
    explicit SleeperDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&Near);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
    // Every pair in the cache is looked at each step, most of them between sleepers; their objects
    // lie all over the heap. The walk goes through the cache's array in order: the proxies of a
    // pair some places ahead are asked for early, and the objects of one nearer.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        walked = cache->getOverlappingPairArrayPtr();
        walkedCount = cache->getNumOverlappingPairs();
        const std::uint64_t hearing = SceneObject::HearingChanges();
        hearingMoved = hearing != hearingDispatched;
        btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
        hearingDispatched = hearing;
        walked = nullptr;
        walkedCount = 0;
    }
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto& self = static_cast<SleeperDispatcher&>(dispatcher);
        self.FetchAhead(pair);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool asleep = !a->isActive() && !b->isActive();
        // What changes a pair's shapes wakes it or makes it anew: only a change of who hears can
        // leave a sleeping pair's algorithm out of date.
        if (pair.m_algorithm && asleep && !self.hearingMoved) return;
        if (self.heard && (!a->hasContactResponse() || !b->hasContactResponse()) && self.Unheard(pair, *a, *b, asleep)) return;
        if (pair.m_algorithm && asleep) return;
        defaultNearCallback(pair, dispatcher, info);
        self.Pushed(pair, *a, *b);
    }

    // Resting bodies that something the game moves has pushed into in this step: a settled body
    // is held still, and only what the game does to it (or a push like this) sets it moving again.
    // Looked at after the step; those that are not settled bodies are passed over then.
    std::vector<const btCollisionObject*> pushed;

    // Whether a component that hears trigger entries may be told those of this object's colliders;
    // set by the world. Without it every trigger pair is tested.
    bool (*heard)(const btCollisionObject&) = nullptr;

    // A manifold's pair of colliders is kept by a number in its companion field (unused by the
    // discrete world): 0 until it is first looked for, -1 when it stands between no two of ours. It
    // is found once for the manifold's life (a collider or body that changes leaves the world, and
    // its manifolds go with it).
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
        m->m_companionIdA = 0;
        return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
        if (m->m_companionIdA > 0) contactPairs.Release(static_cast<std::size_t>(m->m_companionIdA - 1));
        m->m_companionIdA = 0;
        btCollisionDispatcher::releaseManifold(m);
    }
    ContactPairs contactPairs;

private:
    // A trigger pair tells nothing but its entries, and those only to components that hear them:
    // while neither side has one, the pair holds an UnheardPair instead of Bullet's algorithm and
    // costs no narrowphase. It is looked at again once hearers or shapes changed; one that is heard
    // from then on is tested from then on, so an overlap it already had counts as a new entry.
    bool Unheard(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b, bool asleep) {
        auto* unheard = pair.m_algorithm && typeid(*pair.m_algorithm) == typeid(UnheardPair)
                            ? static_cast<UnheardPair*>(pair.m_algorithm)
                            : nullptr;
        if (!unheard && pair.m_algorithm && asleep) return false;  // sleepers keep what they had
        const HeardState now = HeardState::Of(a, b, SceneObject::HearingChanges());
        if (unheard && unheard->seen == now) return true;
        const bool silent = !heard(a) && !heard(b);
        if (unheard) {
            if (silent) {
                unheard->seen = now;
                return true;
            }
            Drop(pair);
            return false;
        }
        if (!silent) return false;
        if (pair.m_algorithm) Drop(pair);  // its manifold goes with it
        pair.m_algorithm = new (allocateCollisionAlgorithm(sizeof(UnheardPair))) UnheardPair(*this, now);
        return true;
    }
    void Drop(btBroadphasePair& pair) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }

    // How deep a mover must reach into a resting body to push it: more than a resting contact's
    // own overlap.
    static constexpr float kPushDepth = 0.01f;
    // A mover is a kinematic or static object the game moved in this step; what it pushes rests.
    void Pushed(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
        const bool aMoves = a.isActive() && a.isStaticOrKinematicObject();
        const bool bMoves = b.isActive() && b.isStaticOrKinematicObject();
        const btCollisionObject* resting = aMoves && !b.isActive() && b.isKinematicObject()   ? &b
                                           : bMoves && !a.isActive() && a.isKinematicObject() ? &a
                                                                                              : nullptr;
        if (!resting || !pair.m_algorithm || !a.hasContactResponse() || !b.hasContactResponse()) return;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) {
            for (int k = 0; k < manifolds[i]->getNumContacts(); ++k) {
                if (manifolds[i]->getContactPoint(k).getDistance() < -kPushDepth) {
                    pushed.push_back(resting);
                    return;
                }
            }
        }
    }
    btManifoldArray manifolds;

    static constexpr std::ptrdiff_t kProxiesAhead = 8, kObjectsAhead = 4;
    void FetchAhead(const btBroadphasePair& pair) const {
        const std::ptrdiff_t i = &pair - walked;
        if (!walked || i < 0 || i >= walkedCount) return;  // not the cache's own array
        if (i + kProxiesAhead < walkedCount) {
            __builtin_prefetch(walked[i + kProxiesAhead].m_pProxy0);
            __builtin_prefetch(walked[i + kProxiesAhead].m_pProxy1);
        }
        if (i + kObjectsAhead < walkedCount) {
            const btBroadphasePair& next = walked[i + kObjectsAhead];
            for (const btBroadphaseProxy* proxy : {next.m_pProxy0, next.m_pProxy1}) {
                const auto* object = static_cast<const char*>(proxy->m_clientObject);
                __builtin_prefetch(object);
                __builtin_prefetch(object + kStateAt);
                __builtin_prefetch(object + kCheckAt);
            }
        }
    }
    // Where in a collision object the activation state and the collide-with check lie.
    struct Layout : btCollisionObject {
        static std::ptrdiff_t Of(const void* field, const Layout& o) {
            return static_cast<const char*>(field) - reinterpret_cast<const char*>(static_cast<const btCollisionObject*>(&o));
        }
        static std::ptrdiff_t State() {
            static const Layout probe;
            return Of(&probe.m_activationState1, probe);
        }
        static std::ptrdiff_t Check() {
            static const Layout probe;
            return Of(&probe.m_checkCollideWith, probe);
        }
    };
    inline static const std::ptrdiff_t kStateAt = Layout::State();
    inline static const std::ptrdiff_t kCheckAt = Layout::Check();

    std::uint64_t hearingDispatched = ~std::uint64_t{0};  // hearing changes as of the last dispatch
    bool hearingMoved = true;
    const btBroadphasePair* walked = nullptr;
    std::ptrdiff_t walkedCount = 0;
};

}  // namespace platform::physics_detail
