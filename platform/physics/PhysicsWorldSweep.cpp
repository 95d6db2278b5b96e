// Swept bodies: spheres kept outside Bullet's world, moved by their velocity each step and swept
// against what their layer collides with.
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace platform {

using namespace physics_detail;

// Every collider a swept sphere meets on its path, the triggers included, with where.
struct PhysicsWorld::Impl::PathHits : btCollisionWorld::ConvexResultCallback {
    std::vector<PathHit>* hits = nullptr;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* object = result.m_hitCollisionObject;
        Collider* hit = Impl::ColliderOf(object, child);
        if (!hit) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits->push_back(PathHit{hit, result.m_hitFraction, FromBt(result.m_hitPointLocal), FromBt(normal),
                                !object->hasContactResponse()});
        return m_closestHitFraction;  // all of them, not only the closest
    }
};

void PhysicsWorld::Impl::SweptSphere(const Rigidbody& b, Vec3& centre, float& radius) {
    const Collider& c = *b.solids_.front();
    Vec3 position;
    Quat rotation;
    WorldPose(b.transform(), position, rotation);
    centre = position + rotation * c.center_;
    radius = static_cast<const btSphereShape*>(c.shape_.get())->getRadius();
}

void PhysicsWorld::Impl::StopSweeping(Rigidbody& b) {
    if (!b.swept_) return;
    b.swept_ = false;
    std::erase(swept, &b);
}

void PhysicsWorld::Sweep(float seconds) {
    Impl& im = *impl_;
    std::swap(im.sweptPrevious, im.sweptCurrent);
    im.sweptCurrent.clear();
    im.sweptCalls.clear();
    im.sweptLayers = 0;
    const btVector3 gravity = im.dynamics.getGravity();
    for (std::size_t i = 0; i < im.swept.size(); ++i) {
        // Hundreds of bullets spread over the heap: the ones ahead are asked for early, their
        // Bullet bodies and colliders a little later.
        Impl::FetchAhead(im.swept, i);
        if (i + Impl::kFetchAhead / 2 < im.swept.size()) {
            const Rigidbody& ahead = *im.swept[i + Impl::kFetchAhead / 2];
            __builtin_prefetch(&ahead.body_->getLinearVelocity());
            if (!ahead.solids_.empty()) __builtin_prefetch(ahead.solids_.front());
        }
        Rigidbody* b = im.swept[i];
        if (b->solids_.size() != 1) continue;
        Collider& self = *b->solids_.front();
        im.sweptLayers |= 1u << static_cast<unsigned>(self.object().layer());
        btRigidBody& rb = *b->body_;
        btVector3 v = rb.getLinearVelocity();
        if (b->useGravity_) v += gravity * seconds;
        if (rb.getLinearDamping() > 0) v *= std::pow(1 - rb.getLinearDamping(), seconds);
        Vec3 centre;
        float radius;
        Impl::SweptSphere(*b, centre, radius);
        const Vec3 motion = FromBt(v) * seconds;
        b->stepVelocity_ = FromBt(v);

        im.hits.clear();
        const int layer = b->object().layer();
        if (motion != Vec3{0}) {
            Impl::PathHits path;
            path.hits = &im.hits;
            path.m_collisionFilterGroup = static_cast<int>(1u << layer);
            path.m_collisionFilterMask = static_cast<int>(Layers::CollisionMask(layer));
            im.dynamics.convexSweepTest(static_cast<const btConvexShape*>(self.shape_.get()),
                                        btTransform(btQuaternion::getIdentity(), ToBt(centre)),
                                        btTransform(btQuaternion::getIdentity(), ToBt(centre + motion)), path, 0);
        }
        std::sort(im.hits.begin(), im.hits.end(), [](const Impl::PathHit& x, const Impl::PathHit& y) {
            return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->sequence_ < y.collider->sequence_;
        });
        // The path ends at the first solid it runs into; one it only grazes is touched, not stopping.
        float stop = 1;
        Vec3 wall{0};
        for (const Impl::PathHit& hit : im.hits) {
            if (hit.trigger || glm::dot(hit.normal, motion) >= 0) continue;
            stop = hit.fraction;
            wall = hit.normal;
            break;
        }
        const std::size_t mine = im.sweptCurrent.size();
        for (const Impl::PathHit& hit : im.hits) {
            if (hit.fraction > stop) break;
            Collider* other = hit.collider;
            const bool selfFirst = self.sequence_ < other->sequence_;
            const std::pair<std::uint64_t, std::uint64_t> key =
                selfFirst ? std::pair{self.sequence_, other->sequence_} : std::pair{other->sequence_, self.sequence_};
            if (std::find(im.sweptCurrent.begin() + static_cast<long>(mine), im.sweptCurrent.end(), key) !=
                im.sweptCurrent.end())
                continue;
            im.sweptCurrent.push_back(key);
            // Still touching since the last step: no new contact, as for simulated pairs.
            if (std::binary_search(im.sweptPrevious.begin(), im.sweptPrevious.end(), key)) continue;
            PendingCall& call = im.sweptCalls.emplace_back();
            call.a = selfFirst ? &self : other;
            call.b = selfFirst ? other : &self;
            call.trigger = hit.trigger || other->isTrigger_;
            const Vec3 otherVelocity = Impl::BodyVelocity(other);
            call.relativeVelocity = selfFirst ? b->stepVelocity_ - otherVelocity : otherVelocity - b->stepVelocity_;
            call.pointCount = 1;
            call.points[0] = ContactPoint{hit.point, selfFirst ? hit.normal : -hit.normal, 0};
        }

        if (stop < 1) {
            // Stopped where it touches; what is left of its speed runs along the surface.
            const btVector3 n = ToBt(wall);
            v -= n * std::min<btScalar>(0, v.dot(n));
        }
        rb.setLinearVelocity(v);
        const Vec3 moved = motion * stop;
        if (moved != Vec3{0}) {
            b->transform().position(b->transform().position() + moved);
            b->poseStamp_ = b->transform().ChangeStamp();
        }
    }
    std::sort(im.sweptCurrent.begin(), im.sweptCurrent.end());
}

}  // namespace platform
