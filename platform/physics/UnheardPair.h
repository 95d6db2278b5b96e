#pragma once
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace platform::physics_detail {

// What a trigger pair stands between, as of the look that found nothing on either side that can
// hear its entries: the scene's hearing changes so far and each side's shape (a compound's
// children counted by its revision). A pair whose look is still good needs none again.
struct HeardState {
    std::uint64_t hearingChanges = 0;
    const btCollisionShape* shape0 = nullptr;
    const btCollisionShape* shape1 = nullptr;
    int revision0 = 0, revision1 = 0;

    static HeardState Of(const btCollisionObject& a, const btCollisionObject& b, std::uint64_t changes) {
        return {changes, a.getCollisionShape(), b.getCollisionShape(), Revision(a), Revision(b)};
    }
    bool operator==(const HeardState&) const = default;

private:
    static int Revision(const btCollisionObject& o) {
        const btCollisionShape* shape = o.getCollisionShape();
        return shape && shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
    }
};

// Stands in a broadphase pair instead of Bullet's algorithm while no component on either side can
// be told of the pair's trigger entries: no narrowphase, no manifold. Overlap matters only to
// whoever hears it.
class UnheardPair : public btCollisionAlgorithm {
public:
    UnheardPair(btDispatcher& dispatcher, const HeardState& seen)
        : btCollisionAlgorithm(Info(dispatcher)), seen(seen) {}
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    HeardState seen;

private:
    static btCollisionAlgorithmConstructionInfo Info(btDispatcher& dispatcher) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = &dispatcher;
        return info;
    }
};

// The dispatcher's pool hands out blocks the size of Bullet's largest algorithm.
static_assert(sizeof(UnheardPair) <= sizeof(btConvexConvexAlgorithm));

}  // namespace platform::physics_detail
