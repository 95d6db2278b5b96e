#pragma once
#include <btBulletDynamicsCommon.h>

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
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm && !a->isActive() && !b->isActive()) return;
        defaultNearCallback(pair, dispatcher, info);
    }
};

}  // namespace platform::physics_detail
