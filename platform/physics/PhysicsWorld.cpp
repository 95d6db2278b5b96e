#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// What a Bullet collision object stands for: a collider of its own, or a body.
constexpr int kSoloCollider = 1;
constexpr int kBody = 2;
// A pair that was not touching before starts to touch at this separation.
constexpr float kTouching = 0.0f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// An object's world position and rotation in one walk up its parents, without matrices: every
// body and collider is looked at each step, and bones sit deep in their soldiers.
void WorldPose(const Transform& t, Vec3& position, Quat& rotation) {
    position = t.localPosition();
    rotation = t.localRotation();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        position = p->localRotation() * (p->localScale() * position) + p->localPosition();
        rotation = p->localRotation() * rotation;
    }
}

// Static, as opposed to kinematic (Bullet marks bodies of no mass static as well).
bool Fixed(const btCollisionObject& o) { return o.isStaticObject() && !o.isKinematicObject(); }

const Rigidbody* Owner(const btCollisionObject& o) {
    if (o.getUserIndex() == kBody) return static_cast<const Rigidbody*>(o.getUserPointer());
    if (o.getUserIndex() == kSoloCollider) return static_cast<const Collider*>(o.getUserPointer())->attachedRigidbody();
    return nullptr;
}

// Pairs that never touch are not made: two objects that cannot move, unless one is a trigger on a
// body; and any two whose layers do not collide.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        // The parts of one body do not touch each other (a trigger volume on it included).
        const Rigidbody* ownerA = Owner(*a);
        const Rigidbody* ownerB = Owner(*b);
        if (ownerA && ownerA == ownerB) return false;
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        // Nor does a trigger meet the other parts of its own ragdoll: limbs overlap where they join.
        if (trigger && ownerA && ownerB && PhysicsWorld::SameRagdoll(*ownerA, *ownerB)) return false;
        if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
        return trigger && !(Fixed(*a) && Fixed(*b));
    }
};

// Pairs whose two sides are both asleep (nothing moved them since the pair was last tested) keep
// the manifold of that test: the same contacts and trigger overlaps, no narrowphase. Bullet would
// also skip a pair of sleepers that was never tested (a collider placed beside resting ones); that
// one is tested once here.
struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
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

struct DebugDrawAdapter : btIDebugDraw {
    DebugDraw* target = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        target->Line(FromBt(from), FromBt(to), Color{color.x(), color.y(), color.z(), 1});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }
};

struct Pair {
    std::uint64_t a, b;  // collider sequences, a < b
    Collider* first;
    Collider* second;
    const btPersistentManifold* manifold;
    bool firstIsBody0;
    bool touching;
};

// Colliders are freed only at the end of a frame, so plain pointers hold through the calls; one
// that leaves the simulation during them (deactivated by an earlier call) is told no more.
struct PendingCall {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::array<ContactPoint, Contact::kMaxPoints> points{};  // as seen from a
    int pointCount = 0;
    Vec3 relativeVelocity{0};  // a's minus b's
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    DebugDrawAdapter debugDraw;

    std::vector<Collider*> colliders;  // registration order
    std::vector<Collider*> solos;      // the ones with an object of their own, in no order
    std::vector<Rigidbody*> bodies;    // parents before children
    std::vector<Joint*> joints;
    bool bodiesUnsorted = false;

    std::vector<Pair> previous, current;
    std::vector<PendingCall> calls;

    // Swept bodies, the pairs their paths touched in the last and this step, and the calls found.
    std::vector<Rigidbody*> swept;
    unsigned sweptLayers = 0;  // every layer a swept body was on since the last step, for queries to skip them
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sweptPrevious, sweptCurrent;
    std::vector<PendingCall> sweptCalls;
    struct PathHit {
        Collider* collider;
        float fraction;
        Vec3 point;
        Vec3 normal;  // away from the collider hit
        bool trigger;
    };
    std::vector<PathHit> hits;

    btSphereShape querySphere{1};
    btCollisionObject queryObject;

    Impl() {
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Objects that do not move keep their bounds; we update the ones we move.
        dynamics.setForceUpdateAllAabbs(false);
        queryObject.setCollisionShape(&querySphere);
        previous.reserve(256);
        current.reserve(256);
        calls.reserve(64);
        sweptPrevious.reserve(64);
        sweptCurrent.reserve(64);
        sweptCalls.reserve(64);
        hits.reserve(32);
    }

    static Collider* ColliderOf(const btCollisionObject* object, int child) {
        if (object->getUserIndex() == kSoloCollider) return static_cast<Collider*>(object->getUserPointer());
        if (object->getUserIndex() != kBody) return nullptr;
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (body->solids_.empty()) return nullptr;
        if (object->getCollisionShape() != body->compound_.get()) return body->solids_.front();
        const auto index = static_cast<std::size_t>(child);
        return child >= 0 && index < body->solids_.size() ? body->solids_[index] : body->solids_.front();
    }

    static Vec3 BodyVelocity(const Collider* c) {
        const Rigidbody* body = c->attachedRigidbody();
        if (!body) return Vec3{0};
        return body->isKinematic() ? body->velocity() : body->stepVelocity_;
    }

    static bool AnyOnLayers(const btCollisionObject* object, unsigned mask) {
        if (mask == Layers::kAllLayers)
            return object->getUserIndex() == kSoloCollider || object->getUserIndex() == kBody;
        if (object->getUserIndex() == kSoloCollider) {
            return (mask >> static_cast<const Collider*>(object->getUserPointer())->object().layer()) & 1u;
        }
        if (object->getUserIndex() != kBody) return false;
        for (const Collider* c : static_cast<const Rigidbody*>(object->getUserPointer())->solids_) {
            if ((mask >> c->object().layer()) & 1u) return true;
        }
        return false;
    }

    struct ClosestHit : btCollisionWorld::RayResultCallback {
        unsigned mask = 0;
        Collider* collider = nullptr;
        btVector3 normal{0, 1, 0};

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Impl::AnyOnLayers(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* hit = Impl::ColliderOf(result.m_collisionObject, child);
            if (!hit || !((mask >> hit->object().layer()) & 1u)) return m_closestHitFraction;
            collider = hit;
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };

    struct Touching : btCollisionWorld::ContactResultCallback {
        unsigned mask = 0;
        const btCollisionObject* query = nullptr;
        std::vector<Collider*>* results = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != query && Impl::AnyOnLayers(object, mask);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            const bool otherIsOne = w0->getCollisionObject() == query;
            const btCollisionObject* other = otherIsOne ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* hit = Impl::ColliderOf(other, otherIsOne ? index1 : index0);
            if (hit && ((mask >> hit->object().layer()) & 1u)) results->push_back(hit);
            return 0;
        }
    };

    // Every collider a swept sphere meets on its path, the triggers included, with where.
    struct PathHits : btCollisionWorld::ConvexResultCallback {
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

    // Where a swept body's sphere is and how big; the body holds one sphere on its own object.
    static void SweptSphere(const Rigidbody& b, Vec3& centre, float& radius) {
        const Collider& c = *b.solids_.front();
        Vec3 position;
        Quat rotation;
        WorldPose(b.transform(), position, rotation);
        centre = position + rotation * c.center_;
        radius = static_cast<const btSphereShape*>(c.shape_.get())->getRadius();
    }

    void StopSweeping(Rigidbody& b) {
        if (!b.swept_) return;
        b.swept_ = false;
        std::erase(swept, &b);
    }

    void AddToWorld(btCollisionObject& object, int layer, bool solid) {
        const int group = solid ? static_cast<int>(1u << layer) : 0;
        const int mask = solid ? static_cast<int>(Layers::CollisionMask(layer)) : 0;
        if (auto* body = btRigidBody::upcast(&object)) {
            dynamics.addRigidBody(body, group, mask);
        } else {
            dynamics.addCollisionObject(&object, group, mask);
        }
    }

    void RemoveFromWorld(btCollisionObject& object) {
        if (auto* body = btRigidBody::upcast(&object)) {
            dynamics.removeRigidBody(body);
        } else {
            dynamics.removeCollisionObject(&object);
        }
    }

    // Whether a body or collider moved since the physics last looked: only a transform whose
    // change stamp (its own or a parent's) moved on can have. Gives the pose found when it did.
    template <class Tracked>
    static bool MovedSinceLastLook(Tracked& t, Vec3& position, Quat& rotation) {
        const std::uint64_t stamp = t.transform().ChangeStamp();
        if (stamp == t.poseStamp_) return false;
        t.poseStamp_ = stamp;
        WorldPose(t.transform(), position, rotation);
        return position != t.lastPosition_ || rotation != t.lastRotation_;
    }

    // Counts the simulated joints on each of the joint's bodies.
    static void Held(const Joint& joint, int change) {
        if (joint.bodyA_) joint.bodyA_->joints_ += change;
        if (joint.bodyB_) joint.bodyB_->joints_ += change;
    }

    void DropSolo(Collider& c) {
        if (!c.solo_) return;
        RemoveFromWorld(*c.solo_);
        c.solo_.reset();
        std::erase(solos, &c);
    }

    void DropConstraint(Joint& joint) {
        if (!joint.constraint_) return;
        if (joint.simulated_) {
            dynamics.removeConstraint(joint.constraint_.get());
            Held(joint, -1);
            // What the joint held may have fallen asleep held: let go, it moves again.
            for (Rigidbody* side : {joint.bodyA_, joint.bodyB_}) {
                if (side && side->body_ && side->inWorld_ && !side->isKinematic_) side->Wake();
            }
        }
        joint.simulated_ = false;
        joint.constraint_.reset();
        joint.bodyA_ = joint.bodyB_ = nullptr;
        joint.dirty_ = true;
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->dynamics.setGravity(btVector3(0, -9.81f, 0));
    world_.AddSystem(FramePhase::FixedStep, *this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(*this);
    // The world's objects are gone by now; anything left is freed with its component.
    while (!impl_->joints.empty()) Leave(*impl_->joints.back());
    while (!impl_->bodies.empty()) Leave(*impl_->bodies.back());
    while (!impl_->colliders.empty()) Leave(*impl_->colliders.back());
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::gravity(Vec3 value) {
    impl_->dynamics.setGravity(ToBt(value));
    for (Rigidbody* body : impl_->bodies) body->dirty_ = true;
    MarkDirty();
}

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Join(Collider& collider) {
    collider.physics_ = this;
    collider.sequence_ = nextSequence_++;
    collider.dirty_ = true;
    impl_->colliders.push_back(&collider);
    MarkDirty();
}

void PhysicsWorld::Leave(Collider& collider) {
    if (Rigidbody* body = collider.body_) {
        if (body->inWorld_) impl_->RemoveFromWorld(*body->body_);
        body->inWorld_ = false;
        body->dirty_ = true;
        std::erase(body->solids_, &collider);
        if (body->body_) {
            // The body may still point at this collider's shape: leave it empty until the next sync.
            auto empty = std::make_unique<btCompoundShape>(false, 0);
            body->body_->setCollisionShape(empty.get());
            body->compound_ = std::move(empty);
        }
    }
    impl_->DropSolo(collider);
    collider.body_ = nullptr;
    collider.physics_ = nullptr;
    std::erase(impl_->colliders, &collider);
    MarkDirty();
}

void PhysicsWorld::Join(Rigidbody& body) {
    body.physics_ = this;
    body.dirty_ = true;
    body.ragdoll_ = &body;
    body.grouped_ = false;
    // Parents before children: in after the last body as shallow as this one.
    body.depth_ = 0;
    for (const SceneObject* o = body.object().parent(); o; o = o->parent()) ++body.depth_;
    auto& bodies = impl_->bodies;
    bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), body.depth_,
                                   [](int depth, const Rigidbody* b) { return depth < b->depth_; }),
                  &body);
    Recheck(body.object());
    // Carried under another body, or carrying some: part of a ragdoll, maybe.
    for (const SceneObject* o = body.object().parent(); o && !ragdollsStale_; o = o->parent()) {
        if (const Rigidbody* carrier = o->Get<Rigidbody>(); carrier && carrier->physics_ == this) ragdollsStale_ = true;
    }
    MarkDirty();
}

void PhysicsWorld::Regroup() {
    impl_->bodiesUnsorted = true;
    ragdollsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Recheck(SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->physics_ == this) {
            collider->recheck_ = true;
        } else if (auto* other = dynamic_cast<Rigidbody*>(component.get());
                   other && other->physics_ == this && &other->object() != &object) {
            ragdollsStale_ = true;
        }
    }
    for (const Transform* child : object.transform().children()) Recheck(child->object());
    MarkDirty();
}

void PhysicsWorld::Leave(Rigidbody& body) {
    if (body.grouped_) ragdollsStale_ = true;
    if (body.jointed_) {
        jointsStale_ = true;
        for (Joint* joint : impl_->joints) {
            if (joint->bodyA_ == &body || joint->bodyB_ == &body) impl_->DropConstraint(*joint);
        }
    }
    if (body.inWorld_) impl_->RemoveFromWorld(*body.body_);
    body.inWorld_ = false;
    impl_->StopSweeping(body);
    for (Collider* c : body.solids_) {
        c->body_ = nullptr;
        c->dirty_ = true;
    }
    body.solids_.clear();
    body.body_.reset();
    body.compound_.reset();
    body.physics_ = nullptr;
    std::erase(impl_->bodies, &body);
    // Triggers it held now belong to a body above, or to none.
    Recheck(body.object());
    MarkDirty();
}

void PhysicsWorld::Join(Joint& joint) {
    joint.physics_ = this;
    joint.dirty_ = true;
    if (joint.connectedBody_) joint.toBody_ = true;
    impl_->joints.push_back(&joint);
    ragdollsStale_ = true;
    jointsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Leave(Joint& joint) {
    impl_->DropConstraint(joint);
    joint.physics_ = nullptr;
    std::erase(impl_->joints, &joint);
    ragdollsStale_ = true;
    jointsStale_ = true;
    MarkDirty();
}

void PhysicsWorld::Sync() {
    if (!dirty_) return;
    dirty_ = false;
    Impl& im = *impl_;

    // Ragdolls first: new pairs are filtered as soon as their colliders join the simulation.
    if (ragdollsStale_) FindRagdolls();
    ragdollsStale_ = false;

    // Colliders: their shapes, which body holds them, and the objects of their own; only the ones
    // that changed, or whose body may have, need looking at.
    for (Collider* c : im.colliders) {
        if (!c->dirty_ && !c->recheck_) continue;
        c->recheck_ = false;
        const Vec3 scale = c->transform().lossyScale();
        const bool stale = c->dirty_ || !c->shape_ || scale != c->shapeScale_;
        if (stale) {
            if (Rigidbody* holder = c->body_) {
                // Out of the simulation before the shape it holds goes.
                if (holder->inWorld_) im.RemoveFromWorld(*holder->body_);
                holder->inWorld_ = false;
                holder->dirty_ = true;
            }
            im.DropSolo(*c);
            c->shape_ = c->MakeShape(scale);
            c->shapeScale_ = scale;
            c->dirty_ = false;
        }
        Rigidbody* attached = c->attachedRigidbody();
        if (attached && !attached->physics_) attached = nullptr;
        Rigidbody* holder = c->isTrigger_ || !c->shape_ ? nullptr : attached;
        if (holder != c->body_) {
            if (c->body_) {
                c->body_->dirty_ = true;
                std::erase(c->body_->solids_, c);
            }
            if (holder) {
                holder->dirty_ = true;
                auto& solids = holder->solids_;
                const auto at =
                    std::lower_bound(solids.begin(), solids.end(), c,
                                     [](const Collider* x, const Collider* y) { return x->sequence_ < y->sequence_; });
                solids.insert(at, c);
            }
            c->body_ = holder;
        }
        const bool wantsSolo = holder == nullptr && c->shape_ != nullptr;
        int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c->solo_ && (!wantsSolo || c->solo_->getCollisionFlags() != flags)) im.DropSolo(*c);
        if (wantsSolo && !c->solo_) {
            c->solo_ = std::make_unique<btCollisionObject>();
            im.solos.push_back(c);
            c->solo_->setCollisionShape(c->shape_.get());
            c->solo_->setCollisionFlags(flags);
            c->solo_->setUserIndex(kSoloCollider);
            c->solo_->setUserPointer(c);
            WorldPose(c->transform(), c->lastPosition_, c->lastRotation_);
            c->poseStamp_ = c->transform().ChangeStamp();
            const btTransform pose =
                Pose(c->lastPosition_, c->lastRotation_) * btTransform(btQuaternion::getIdentity(), ToBt(c->center_));
            c->solo_->setWorldTransform(pose);
            c->solo_->setInterpolationWorldTransform(pose);
            c->layer_ = c->object().layer();
            im.AddToWorld(*c->solo_, c->layer_, true);
            // Static colliders keep their bounds until moved; the ones on bodies are kept up to date.
            if (!attached) c->solo_->setActivationState(ISLAND_SLEEPING);
            c->soloAwake_ = attached != nullptr;
        }
    }

    if (im.bodiesUnsorted) {
        for (Rigidbody* body : im.bodies) {
            body->depth_ = 0;
            for (const SceneObject* o = body->object().parent(); o; o = o->parent()) ++body->depth_;
        }
        std::stable_sort(im.bodies.begin(), im.bodies.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        im.bodiesUnsorted = false;
    }

    // Bodies whose colliders or settings changed.
    bool bodiesChanged = false;
    for (Rigidbody* b : im.bodies) {
        if (!b->dirty_) continue;
        b->dirty_ = false;
        bodiesChanged = true;
        jointsStale_ = jointsStale_ || b->jointed_;
        Vec3 position;
        Quat rotation;
        WorldPose(b->transform(), position, rotation);
        const btTransform pose = Pose(position, rotation);
        if (!b->body_) {
            b->compound_ = std::make_unique<btCompoundShape>(false, 0);
            b->body_ =
                std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b->compound_.get()));
            b->body_->setUserIndex(kBody);
            b->body_->setUserPointer(b);
            b->body_->setWorldTransform(pose);
            b->body_->setInterpolationWorldTransform(pose);
            b->body_->setLinearVelocity(ToBt(b->velocity_));
            b->body_->setAngularVelocity(ToBt(b->angularVelocity_));
            b->lastPosition_ = position;
            b->lastRotation_ = rotation;
            b->poseStamp_ = b->transform().ChangeStamp();
        }
        btRigidBody& rb = *b->body_;
        if (b->inWorld_) im.RemoveFromWorld(rb);
        b->inWorld_ = false;

        const bool single = b->solids_.size() == 1 && &b->solids_.front()->object() == &b->object() &&
                            b->solids_.front()->center_ == Vec3{0};
        if (single) {
            rb.setCollisionShape(b->solids_.front()->shape_.get());
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids_.size()));
            const btTransform toBody = pose.inverse();
            for (Collider* c : b->solids_) {
                Vec3 where;
                Quat turn;
                WorldPose(c->transform(), where, turn);
                const btTransform at = Pose(where, turn) *
                                       btTransform(btQuaternion::getIdentity(), ToBt(c->center_));
                compound->addChildShape(toBody * at, c->shape_.get());
            }
            rb.setCollisionShape(compound.get());
            b->compound_ = std::move(compound);
        }

        const bool wasKinematic = rb.isKinematicObject();
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b->isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (wasKinematic && !b->isKinematic_) {
            // Set loose from rest: the speed Bullet derived from the transform's moves is not the body's.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        rb.setCollisionFlags(flags);
        if (b->isKinematic_ || b->mass_ <= 0) {
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b->solids_.empty()) rb.getCollisionShape()->calculateLocalInertia(b->mass_, inertia);
            rb.setMassProps(b->mass_, inertia);
        }
        rb.updateInertiaTensor();
        rb.setDamping(1 - std::exp(-std::max(0.0f, b->drag_)), 1 - std::exp(-std::max(0.0f, b->angularDrag_)));
        const float sleepSpeed = std::sqrt(2 * std::max(0.0f, b->sleepThreshold_));
        rb.setSleepingThresholds(sleepSpeed, sleepSpeed);
        rb.setFlags(b->useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b->layer_ = b->object().layer();
        // A lone sphere on the body's own object may be swept instead of simulated.
        const bool sweep = b->collisionDetectionMode_ == CollisionDetectionMode::Swept && single && !b->isKinematic_ &&
                           b->mass_ > 0 && b->solids_.front()->shape_->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        if (sweep) {
            if (!b->swept_) im.swept.push_back(b);
            im.sweptLayers |= 1u << static_cast<unsigned>(b->layer_);
            b->swept_ = true;
            b->stillSteps_ = 0;
            b->awake_ = true;
            continue;
        }
        im.StopSweeping(*b);
        if (b->collisionDetectionMode_ != CollisionDetectionMode::Discrete && !b->solids_.empty()) {
            btVector3 centre;
            btScalar radius;
            rb.getCollisionShape()->getBoundingSphere(centre, radius);
            rb.setCcdMotionThreshold(radius * 0.5f);
            rb.setCcdSweptSphereRadius(radius * 0.4f);
        } else {
            rb.setCcdMotionThreshold(0);
        }
        im.AddToWorld(rb, b->layer_, !b->solids_.empty());
        rb.setGravity(b->useGravity_ ? im.dynamics.getGravity() : btVector3(0, 0, 0));
        b->inWorld_ = true;
        b->stillSteps_ = 0;
        rb.activate(true);
        b->awake_ = true;
    }

    // Joints whose bodies are both in the simulation: looked at when a joint or a joined body
    // changed, or when a body came while some joint waits for one.
    if (!jointsStale_ && !(bodiesChanged && waitingJoints_ > 0)) return;
    jointsStale_ = false;
    waitingJoints_ = 0;
    for (Joint* j : im.joints) {
        Rigidbody* a = j->object().Get<Rigidbody>();
        if (a && !a->inWorld_) a = nullptr;
        Rigidbody* b = j->connectedBody();
        if (b && !b->inWorld_) b = nullptr;
        if (j->constraint_ && (j->dirty_ || j->bodyA_ != a || j->bodyB_ != b)) im.DropConstraint(*j);
        if (j->constraint_) continue;
        if (!a || (j->toBody_ && !b)) {
            ++waitingJoints_;
            continue;
        }
        const Vec3 axis =
            glm::length(j->axis_) > 0 ? glm::normalize(j->transform().TransformDirection(j->axis_)) : kWorldRight;
        const Vec3 helper = std::abs(axis.y) < 0.9f ? kWorldUp : kWorldForward;
        const Vec3 second = glm::normalize(glm::cross(helper, axis));
        const Vec3 third = glm::cross(axis, second);
        const btMatrix3x3 basis(axis.x, second.x, third.x, axis.y, second.y, third.y, axis.z, second.z, third.z);
        const btTransform frame(basis, ToBt(j->transform().TransformPoint(j->anchor_)));
        btRigidBody& other = b ? *b->body_ : btTypedConstraint::getFixedBody();
        const btTransform frameA = a->body_->getWorldTransform().inverse() * frame;
        const btTransform frameB = other.getWorldTransform().inverse() * frame;
        j->constraint_ = j->MakeConstraint(*a->body_, other, frameA, frameB);
        j->bodyA_ = a;
        j->bodyB_ = b;
        a->jointed_ = true;
        if (b) b->jointed_ = true;
        j->dirty_ = false;
    }
    // A joint between bodies the game moves holds nothing; left out, it costs the solver nothing.
    for (Joint* j : im.joints) {
        if (!j->constraint_) continue;
        const auto simulated = [](const Rigidbody* r) { return r && !r->isKinematic_ && r->mass_ > 0; };
        const bool wanted = simulated(j->bodyA_) || simulated(j->bodyB_);
        if (wanted == j->simulated_) continue;
        if (wanted) {
            im.dynamics.addConstraint(j->constraint_.get(), !j->enableCollision_);
        } else {
            im.dynamics.removeConstraint(j->constraint_.get());
        }
        Impl::Held(*j, wanted ? 1 : -1);
        j->simulated_ = wanted;
    }
}

bool PhysicsWorld::SameRagdoll(const Rigidbody& a, const Rigidbody& b) { return a.ragdoll_ == b.ragdoll_; }

void PhysicsWorld::FindRagdolls() {
    Impl& im = *impl_;
    for (Rigidbody* b : im.bodies) b->ragdoll_ = b;
    // Union by joints whose sides do not collide; the group's first body is the one that stays.
    const auto root = [](const Rigidbody* r) {
        while (r->ragdoll_ != r) r = r->ragdoll_;
        return r;
    };
    const auto unite = [&](Rigidbody* x, Rigidbody* y) {
        const Rigidbody* rx = root(x);
        const Rigidbody* ry = root(y);
        if (rx == ry) return;
        if (ry < rx) std::swap(rx, ry);
        const_cast<Rigidbody*>(ry)->ragdoll_ = rx;
    };
    for (const Joint* j : im.joints) {
        if (j->enableCollision_) continue;
        Rigidbody* a = j->object().Get<Rigidbody>();
        Rigidbody* b = j->connectedBody();
        if (a && b && a->physics_ == this && b->physics_ == this) unite(a, b);
    }
    // Bodies carried under a ragdoll's body (a helmet, a rifle) are its parts as well.
    for (Rigidbody* b : im.bodies) {
        for (const SceneObject* o = b->object().parent(); o; o = o->parent()) {
            Rigidbody* carrier = o->Get<Rigidbody>();
            if (!carrier || carrier->physics_ != this) continue;
            unite(carrier, b);
            break;
        }
    }
    for (Rigidbody* b : im.bodies) {
        b->ragdoll_ = root(b);
        b->grouped_ = false;
    }
    for (Rigidbody* b : im.bodies) {
        if (b->ragdoll_ != b) b->grouped_ = const_cast<Rigidbody*>(b->ragdoll_)->grouped_ = true;
    }
}

void PhysicsWorld::Step(float seconds) {
    Sync();
    Impl& im = *impl_;

    // Bring the simulation up to date with objects moved by the game since the last step.
    for (Rigidbody* b : im.bodies) {
        if (!b->inWorld_) continue;
        btRigidBody& rb = *b->body_;
        if (b->object().layer() != b->layer_) {
            im.RemoveFromWorld(rb);
            b->layer_ = b->object().layer();
            im.AddToWorld(rb, b->layer_, !b->solids_.empty());
            rb.setGravity(b->useGravity_ ? im.dynamics.getGravity() : btVector3(0, 0, 0));
            rb.activate(true);
            b->awake_ = true;
        }
        Vec3 position;
        Quat rotation;
        if (Impl::MovedSinceLastLook(*b, position, rotation)) {
            const btTransform pose = Pose(position, rotation);
            rb.setWorldTransform(pose);
            if (!b->isKinematic_) rb.setInterpolationWorldTransform(pose);
            // A moved body with nothing to touch and nothing held by it (a bone of a living
            // soldier: its triggers are colliders of their own) stays asleep: nothing needs its bounds or speed.
            if (b->isKinematic_ && b->solids_.empty() && b->joints_ == 0) {
                if (b->awake_) rb.setActivationState(ISLAND_SLEEPING);
                b->awake_ = false;
            } else {
                rb.activate(true);
                b->awake_ = true;
            }
            b->lastPosition_ = position;
            b->lastRotation_ = rotation;
            b->stillSteps_ = 0;
        } else if (b->isKinematic_ && b->awake_ && ++b->stillSteps_ > 1) {
            // Bullet leaves kinematic bodies awake for good; one that stopped (its speed has
            // been worked out as nothing) sleeps until it moves again. Our own note of it spares
            // a look into Bullet's body for every resting one.
            rb.setActivationState(ISLAND_SLEEPING);
            b->awake_ = false;
        }
        if (!b->isKinematic_) b->stepVelocity_ = FromBt(rb.getLinearVelocity());
    }
    for (Collider* c : im.solos) {
        if (!c->solo_) continue;
        btCollisionObject& object = *c->solo_;
        if (c->object().layer() != c->layer_) {
            im.RemoveFromWorld(object);
            c->layer_ = c->object().layer();
            im.AddToWorld(object, c->layer_, true);
        }
        Vec3 position;
        Quat rotation;
        if (!Impl::MovedSinceLastLook(*c, position, rotation)) {
            // A collider on a body that stopped was tested where it is in the last step: it sleeps
            // until it moves, and its pairs with other sleepers keep their state.
            if (c->soloAwake_) object.setActivationState(ISLAND_SLEEPING);
            c->soloAwake_ = false;
            continue;
        }
        c->lastPosition_ = position;
        c->lastRotation_ = rotation;
        object.setWorldTransform(Pose(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(c->center_)));
        if (Fixed(object)) {
            im.dynamics.updateSingleAabb(&object);
        } else {
            object.activate(true);
            c->soloAwake_ = true;
        }
    }

    im.dynamics.stepSimulation(seconds, 0, seconds);
    Sweep(seconds);

    // Dynamic bodies move their objects, parents first.
    for (Rigidbody* b : im.bodies) {
        if (!b->inWorld_ || b->isKinematic_ || !b->body_->isActive()) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        const btQuaternion q = pose.getRotation();
        b->transform().position(FromBt(pose.getOrigin()));
        b->transform().rotation(Quat(q.w(), q.x(), q.y(), q.z()));
        WorldPose(b->transform(), b->lastPosition_, b->lastRotation_);
        b->poseStamp_ = b->transform().ChangeStamp();
    }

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

void PhysicsWorld::Sweep(float seconds) {
    Impl& im = *impl_;
    std::swap(im.sweptPrevious, im.sweptCurrent);
    im.sweptCurrent.clear();
    im.sweptCalls.clear();
    im.sweptLayers = 0;
    const btVector3 gravity = im.dynamics.getGravity();
    for (Rigidbody* b : im.swept) {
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

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned mask) {
    Sync();
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    const Vec3 dir = direction / length;
    // An unlimited ray ends where it leaves the bounds of everything there is.
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        btVector3 lo, hi;
        impl_->broadphase.getBroadphaseAabb(lo, hi);
        float exit = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float d = dir[axis];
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
        hit.distance = callback.m_closestHitFraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(FromBt(callback.normal));
    }
    // Swept spheres are outside the simulation's world: looked at one by one, when the mask takes them.
    if (mask & impl_->sweptLayers) for (const Rigidbody* b : impl_->swept) {
        if (b->solids_.size() != 1) continue;
        Collider* c = b->solids_.front();
        if (!((mask >> c->object().layer()) & 1u)) continue;
        Vec3 centre;
        float radius;
        Impl::SweptSphere(*b, centre, radius);
        const Vec3 toCentre = centre - origin;
        const float along = glm::dot(toCentre, dir);
        const float miss = glm::dot(toCentre, toCentre) - along * along;
        if (miss > radius * radius) continue;
        const float t = std::max(0.0f, along - std::sqrt(radius * radius - miss));
        if (t > reach || (hit.collider && t >= hit.distance) || along + radius < 0) continue;
        hit.collider = c;
        hit.distance = t;
        hit.point = origin + dir * t;
        const Vec3 out = hit.point - centre;
        hit.normal = glm::length(out) > 0 ? glm::normalize(out) : -dir;
    }
    if (!hit.collider) return std::nullopt;
    return hit;
}

void PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& results, unsigned mask) {
    Sync();
    results.clear();
    if (!(radius > 0)) return;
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
        if (glm::length(at - centre) <= radius + size) results.push_back(c);
    }
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->sequence_ < b->sequence_; });
    results.erase(std::unique(results.begin(), results.end()), results.end());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, unsigned mask) {
    std::vector<Collider*> results;
    OverlapSphere(centre, radius, results, mask);
    return results;
}

void PhysicsWorld::DrawColliders(DebugDraw& draw) {
    Sync();
    Impl& im = *impl_;
    im.debugDraw.target = &draw;
    im.dynamics.setDebugDrawer(&im.debugDraw);
    for (const Rigidbody* b : im.bodies) {
        if (!b->inWorld_ || b->solids_.empty()) continue;
        const btVector3 colour = b->body_->isActive() ? btVector3(0, 1, 0) : btVector3(0.5f, 0.5f, 0.5f);
        im.dynamics.debugDrawObject(b->body_->getWorldTransform(), b->body_->getCollisionShape(), colour);
    }
    for (const Collider* c : im.colliders) {
        if (!c->solo_) continue;
        const btVector3 colour = c->isTrigger_ ? btVector3(1, 1, 0) : btVector3(0, 1, 0);
        im.dynamics.debugDrawObject(c->solo_->getWorldTransform(), c->solo_->getCollisionShape(), colour);
    }
    im.dynamics.setDebugDrawer(nullptr);
    im.debugDraw.target = nullptr;
}

}  // namespace platform
