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

namespace {

// Bullet keeps spheres, capsules and boxes as a point, a segment or a box grown by a margin: the
// nearest point of that core to `p` (in the shape's frame), and the margin. False for other shapes.
bool NearestCore(const btCollisionShape* shape, const btVector3& p, btVector3& core, btScalar& margin) {
    if (shape->getLocalScaling() != btVector3(1, 1, 1)) return false;
    switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        core.setValue(0, 0, 0);
        margin = static_cast<const btSphereShape*>(shape)->getMargin();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int up = capsule->getUpAxis();
        const btScalar half = capsule->getHalfHeight();
        core.setValue(0, 0, 0);
        core[up] = std::clamp(p[up], -half, half);
        margin = capsule->getMargin();
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3& half = box->getHalfExtentsWithoutMargin();
        for (int i = 0; i < 3; ++i) core[i] = std::clamp(p[i], -half[i], half[i]);
        margin = box->getMargin();
        return true;
    }
    default:
        return false;
    }
}

enum class Cast { Miss, Hit, Unknown };

// The swept sphere's time of impact with one sphere, capsule or box, found the way Bullet's
// continuous convex cast finds it (advancing until within a millimetre), with the nearest points
// worked out directly instead of by GJK. Unknown when the path starts inside the shape's core.
Cast CastAgainst(const btCollisionShape* shape, const btTransform& pose, const btVector3& from, const btVector3& motion,
                 btScalar radius, btScalar& fraction, btVector3& point, btVector3& normal) {
    const btTransform toLocal = pose.inverse();
    const btVector3 start = toLocal(from);
    const btVector3 step = pose.getBasis().transpose() * motion;
    auto nearest = [&](btScalar lambda, btScalar& distance) {
        const btVector3 at = start + step * lambda;
        btVector3 core;
        btScalar margin = 0;
        if (!NearestCore(shape, at, core, margin)) return false;
        const btVector3 away = at - core;
        const btScalar length = away.length();
        if (length < SIMD_EPSILON) return false;
        normal = away / length;
        point = core + normal * margin;
        distance = length - margin - radius;
        return true;
    };
    btScalar distance = 0;
    if (!nearest(0, distance)) return Cast::Unknown;
    btScalar lambda = 0;
    for (int iteration = 0; distance > btScalar(0.001); ++iteration) {
        const btScalar closing = -step.dot(normal);
        if (closing <= SIMD_EPSILON) return Cast::Miss;
        const btScalar next = lambda + distance / closing;
        if (next > 1 || next < 0 || next <= lambda || iteration >= 64) return Cast::Miss;
        lambda = next;
        if (!nearest(lambda, distance)) return Cast::Unknown;
    }
    if (-step.dot(normal) <= SIMD_EPSILON || lambda >= 1) return Cast::Miss;
    fraction = lambda;
    point = pose(point);
    normal = pose.getBasis() * normal;
    return Cast::Hit;
}

// One swept sphere against what the broadphase finds near its path: the shapes it can meet cast
// directly, anything else (meshes, hulls, scaled shapes) left to Bullet.
struct PathCast : btBroadphaseRayCallback {
    const btConvexShape* sphere;
    btTransform from, to;
    btVector3 motion;
    btScalar radius;
    btCollisionWorld::ConvexResultCallback* result;

    PathCast(const btConvexShape* s, const btVector3& a, const btVector3& b, btScalar r,
             btCollisionWorld::ConvexResultCallback& out)
        : sphere(s), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b), motion(b - a),
          radius(r), result(&out) {
        const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(motion);
    }

    // A child or a whole object cast directly; false when it has to go to Bullet.
    bool Direct(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child) {
        btScalar fraction = 1;
        btVector3 point, normal;
        switch (CastAgainst(shape, pose, from.getOrigin(), motion, radius, fraction, point, normal)) {
        case Cast::Unknown:
            return false;
        case Cast::Miss:
            return true;
        case Cast::Hit:
            break;
        }
        if (fraction >= result->m_closestHitFraction) return true;
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalConvexResult hit(object, child >= 0 ? &info : nullptr, normal, point, fraction);
        result->addSingleResult(hit, true);
        return true;
    }

    bool Compound(const btCollisionObject* object, const btCompoundShape& compound) {
        const int count = compound.getNumChildShapes();
        for (int i = 0; i < count; ++i) {
            const btCollisionShape* child = compound.getChildShape(i);
            const int type = child->getShapeType();
            if ((type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) ||
                child->getLocalScaling() != btVector3(1, 1, 1))
                return false;
        }
        // Only the children whose boxes the path's box meets, as Bullet looks at them.
        const btTransform& pose = object->getWorldTransform();
        const btTransform toLocal = pose.inverse();
        btVector3 lo, hi;
        sphere->getAabb(toLocal * from, lo, hi);
        btVector3 lo2, hi2;
        sphere->getAabb(toLocal * to, lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
        bool done = true;
        auto visit = [&](int i) {
            btVector3 childLo, childHi;
            compound.getChildShape(i)->getAabb(compound.getChildTransform(i), childLo, childHi);
            if (!TestAabbAgainstAabb2(lo, hi, childLo, childHi)) return;
            done = done && Direct(object, compound.getChildShape(i), pose * compound.getChildTransform(i), i);
        };
        for (int i = 0; i < count && done; ++i) visit(i);
        return done;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result->m_closestHitFraction == btScalar(0)) return false;
        if (!result->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const bool direct = shape->isCompound()
                                ? Compound(object, *static_cast<const btCompoundShape*>(shape))
                                : Direct(object, shape, object->getWorldTransform(), -1);
        if (!direct)
            btCollisionWorld::objectQuerySingle(sphere, from, to, object, shape, object->getWorldTransform(), *result, 0);
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::SweptSphere(const Rigidbody& b, Vec3& centre, float& radius) {
    const Collider& c = *b.solids_.front();
    Vec3 position;
    Quat rotation;
    WorldPose(b.transform(), position, rotation);
    centre = position + rotation * c.PlacedCenter();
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
            PathCast cast(static_cast<const btConvexShape*>(self.shape_.get()), ToBt(centre), ToBt(centre + motion),
                          radius, path);
            const btVector3 reach(radius, radius, radius);
            im.broadphase.rayTest(cast.from.getOrigin(), cast.to.getOrigin(), cast, -reach, reach);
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
