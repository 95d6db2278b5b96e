#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace platform {
class Collider;
}

namespace platform::physics_detail {

// The colliders a manifold stands between, in registration order; found once for its life (a
// collider or body that changes leaves the world, and its manifolds go with it).
struct ManifoldPair {
    Collider* first = nullptr;  // none: between no two colliders of ours
    Collider* second = nullptr;
    std::uint64_t a = 0, b = 0;  // their sequences, a < b
    bool firstIsBody0 = false;
};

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
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm && !a->isActive() && !b->isActive()) return;
        defaultNearCallback(pair, dispatcher, info);
    }

    // A manifold's colliders are kept beside it, by a number in its companion field (unused by
    // the discrete world): 0 until they are first looked for.
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
        m->m_companionIdA = 0;
        return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
        if (m->m_companionIdA > 0) freePairs.push_back(m->m_companionIdA - 1);
        m->m_companionIdA = 0;
        btCollisionDispatcher::releaseManifold(m);
    }
    const ManifoldPair* KnownPair(const btPersistentManifold& m) const {
        return m.m_companionIdA > 0 ? &pairs[static_cast<std::size_t>(m.m_companionIdA - 1)] : nullptr;
    }
    const ManifoldPair& Remember(btPersistentManifold& m, const ManifoldPair& pair) {
        std::size_t slot;
        if (freePairs.empty()) {
            slot = pairs.size();
            pairs.push_back(pair);
        } else {
            slot = freePairs.back();
            freePairs.pop_back();
            pairs[slot] = pair;
        }
        m.m_companionIdA = static_cast<int>(slot + 1);
        return pairs[slot];
    }

private:
    std::vector<ManifoldPair> pairs;
    std::vector<std::size_t> freePairs;
};

}  // namespace platform::physics_detail
