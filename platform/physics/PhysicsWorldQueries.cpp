// Ray casts and sphere overlaps, over Bullet's world and the swept spheres outside it.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace platform {

using namespace physics_detail;

// Coarse filter for a whole Bullet object: true when at least one of its colliders lies on a layer
// in the mask. With colliders on layers 0 and 3 and mask 8, the object passes through layer 3,
// since (8 >> 3) & 1 is 1. The callbacks below therefore test the layer of the collider actually
// hit once more.
bool PhysicsWorld::Impl::AnyOnLayers(const btCollisionObject* object, unsigned mask) {
    // With every layer asked for, the kind of object decides alone and no collider list is walked.
    if (mask == Layers::kAllLayers)
        return object->getUserIndex() == kSoloCollider || object->getUserIndex() == kBody ||
               object->getUserIndex() == kFigure;
    if (object->getUserIndex() == kSoloCollider) {
        return (mask >> static_cast<const Collider*>(object->getUserPointer())->object().layer()) & 1u;
    }
    if (object->getUserIndex() == kFigure) {
        for (const Collider* c : static_cast<const Figure*>(object->getUserPointer())->members) {
            if ((mask >> c->object().layer()) & 1u) return true;
        }
        return false;
    }
    if (object->getUserIndex() != kBody) return false;
    for (const Collider* c : static_cast<const Rigidbody*>(object->getUserPointer())->solids_) {
        if ((mask >> c->object().layer()) & 1u) return true;
    }
    return false;
}

// Keeps the nearest accepted hit of a ray; collider stays null when nothing was accepted.
struct PhysicsWorld::Impl::ClosestHit : btCollisionWorld::RayResultCallback {
    unsigned mask = 0;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Impl::AnyOnLayers(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape the index names the child that was hit; -1 stands for an object
        // without shape info.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = Impl::ColliderOf(result.m_collisionObject, child);
        // A refused collider hands back the current fraction unchanged, so it does not shorten the
        // ray and hide what lies behind it.
        if (!hit || !((mask >> hit->object().layer()) & 1u)) return m_closestHitFraction;
        collider = hit;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A normal is a direction, so only the rotation of the object is applied, not its
        // position.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Gathers the colliders the query object touches. One collider may be added once per contact
// point, so the caller removes repeats.
struct PhysicsWorld::Impl::Touching : btCollisionWorld::ContactResultCallback {
    unsigned mask = 0;
    const btCollisionObject* query = nullptr;
    std::vector<Collider*>* results = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != query && Impl::AnyOnLayers(object, mask);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query can come as either side of the pair; the index has to be taken from the side
        // that is not the query.
        const bool otherIsOne = w0->getCollisionObject() == query;
        const btCollisionObject* other = otherIsOne ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* hit = Impl::ColliderOf(other, otherIsOne ? index1 : index0);
        if (hit && ((mask >> hit->object().layer()) & 1u)) results->push_back(hit);
        return 0;
    }
};
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned mask) {
    Sync();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values; infinity passes as a distance.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    const Vec3 dir = direction / length;
    // An unlimited ray ends where it leaves the bounds of everything there is.
    float reach = maxDistance;
    // Bullet needs a finite end point. The largest exit over the axes is taken: from x = 2 along
    // +x with bounds ending at x = 10, exit is 8 and reach 9.
    if (!std::isfinite(reach)) {
        btVector3 lo, hi;
        impl_->broadphase.getBroadphaseAabb(lo, hi);
        float exit = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float d = dir[axis];
            // The ray never leaves the bounds along an axis it does not move on, and dividing by
            // zero would spoil exit.
            if (d == 0) continue;
            exit = std::max(exit, ((d > 0 ? hi[axis] : lo[axis]) - origin[axis]) / d);
        }
        if (exit <= 0) return std::nullopt;
        reach = exit + 1;
    }
    Impl::ClosestHit callback;
    callback.mask = mask;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    impl_->dynamics.rayTest(from, to, callback);
    RaycastHit hit;
    if (callback.collider) {
        hit.collider = callback.collider;
        // The fraction is of the cast length: 0.25 of a reach of 20 is a distance of 5.
        hit.distance = callback.m_closestHitFraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(FromBt(callback.normal));
    }
    // Swept spheres are outside the simulation's world: looked at one by one, when the mask takes them.
    if (mask & impl_->sweptLayers) for (const Rigidbody* b : impl_->swept) {
        // SweptSphere reads the first solid as a sphere, so there must be one; Sweep passes over
        // the same bodies.
        if (b->solids_.size() != 1) continue;
        Collider* c = b->solids_.front();
        if (!((mask >> c->object().layer()) & 1u)) continue;
        Vec3 centre;
        float radius;
        Impl::SweptSphere(*b, centre, radius);
        const Vec3 toCentre = centre - origin;
        // Distance along the ray to the point nearest the centre; miss is the squared distance
        // left there. For a centre at (5, 3, 0), a ray from the origin along +x and radius 5:
        // along is 5, miss is 34 - 25 = 9, and t is 5 - sqrt(25 - 9) = 1.
        const float along = glm::dot(toCentre, dir);
        const float miss = glm::dot(toCentre, toCentre) - along * along;
        if (miss > radius * radius) continue;
        // An origin inside the sphere would give a negative entry, so it counts as hit at distance
        // 0.
        const float t = std::max(0.0f, along - std::sqrt(radius * radius - miss));
        // On equal distances the hit found earlier stays.
        if (t > reach || (hit.collider && t >= hit.distance) || along + radius < 0) continue;
        hit.collider = c;
        hit.distance = t;
        hit.point = origin + dir * t;
        const Vec3 out = hit.point - centre;
        // At the very centre there is no outward direction to normalize, so the normal faces back
        // along the ray.
        hit.normal = glm::length(out) > 0 ? glm::normalize(out) : -dir;
    }
    if (!hit.collider) return std::nullopt;
    return hit;
}

void PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& results, unsigned mask) {
    Sync();
    // Cleared before the radius is checked, so a refused query leaves no results of an earlier one
    // behind.
    results.clear();
    if (!(radius > 0)) return;
    // The query sphere and object are kept in impl_ and used again by each call, so radius and
    // position are set before the test.
    impl_->querySphere.setUnscaledRadius(radius);
    impl_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    Impl::Touching callback;
    callback.mask = mask;
    callback.query = &impl_->queryObject;
    callback.results = &results;
    impl_->dynamics.contactTest(&impl_->queryObject, callback);
    if (mask & impl_->sweptLayers) for (const Rigidbody* b : impl_->swept) {
        if (b->solids_.size() != 1) continue;
        Collider* c = b->solids_.front();
        if (!((mask >> c->object().layer()) & 1u)) continue;
        Vec3 at;
        float size;
        Impl::SweptSphere(*b, at, size);
        // Spheres that just touch count: radii 1 and 2 with centres 3 apart overlap.
        if (glm::length(at - centre) <= radius + size) results.push_back(c);
    }
    // Sorting by sequence gives a steady order and brings repeats together, which std::unique
    // needs as it drops only neighbours.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->sequence_ < b->sequence_; });
    results.erase(std::unique(results.begin(), results.end()), results.end());
}

// Makes a new vector per call; the overload above lets a frequent caller reuse its storage.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, unsigned mask) {
    std::vector<Collider*> results;
    OverlapSphere(centre, radius, results, mask);
    return results;
}

}  // namespace platform
