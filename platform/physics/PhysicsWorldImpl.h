#pragma once
// The Bullet side of a PhysicsWorld, shared by the files that make it up.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/IslandWorld.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SleeperDispatcher.h"

namespace platform {
namespace physics_detail {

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

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using PendingCall = physics_detail::PendingCall;

    btDefaultCollisionConfiguration configuration;
    physics_detail::SleeperDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::IslandWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    physics_detail::PairFilter filter;

    std::vector<Collider*> colliders;  // in no order: the sync goes by sequence
    std::vector<Collider*> solos;      // the ones with an object of their own, in the order they got it
    std::vector<Rigidbody*> bodies;    // parents before children: by depth, then rank
    std::vector<Joint*> joints;        // in no order: joints are looked at by their own order
    // Ranks handed out: bodies that come, or go deeper, later are further on; ones come up from
    // shallower are before every body already as deep.
    std::int64_t nextRank = 0, lowRank = 0;
    std::vector<Rigidbody*> moved;  // moved in the hierarchy since the last sync: their depth may have changed
    std::vector<std::pair<Rigidbody*, int>> shifted;  // scratch: bodies and their new depths
    std::vector<std::size_t> places;                  // scratch
    // The moved bodies whose depth changed take their place among the bodies (and the dynamic
    // ones) as a stable sort of all by depth would put them.
    void Resort();
    void RemoveShifted(std::vector<Rigidbody*>& list, bool dynamicOnly);
    void InsertShifted(std::vector<Rigidbody*>& list, bool dynamicOnly);
    // What changed since the last sync: only these are looked at, in the order of the lists above.
    std::vector<Collider*> changedColliders, visitedColliders;
    std::vector<Rigidbody*> changedBodies, visitedBodies;

    // Lists in no order: each element knows its index, so it leaves by a swap with the last.
    template <class T>
    static void Add(std::vector<T*>& list, T& item, int T::*at) {
        item.*at = static_cast<int>(list.size());
        list.push_back(&item);
    }
    template <class T>
    static void Take(std::vector<T*>& list, T& item, int T::*at) {
        if (item.*at < 0) return;
        T* last = list.back();
        list[static_cast<std::size_t>(item.*at)] = last;
        last->*at = item.*at;
        list.pop_back();
        item.*at = -1;
    }
    void Changed(Collider& c) {
        if (c.changedAt_ < 0) Add(changedColliders, c, &Collider::changedAt_);
    }
    // Which body holds it is looked at again in the next sync.
    void Recheck(Collider& c) {
        c.recheck_ = true;
        Changed(c);
    }
    void Changed(Rigidbody& b) {
        if (b.changedAt_ < 0) Add(changedBodies, b, &Rigidbody::changedAt_);
    }
    // Bodies in the order of `bodies`, found by halving.
    static bool Before(const Rigidbody* a, const Rigidbody* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->rank_ < b->rank_;
    }
    static void InsertInOrder(std::vector<Rigidbody*>& list, Rigidbody& b) {
        list.insert(std::lower_bound(list.begin(), list.end(), &b, Before), &b);
    }
    static void EraseInOrder(std::vector<Rigidbody*>& list, Rigidbody& b) {
        const auto at = std::lower_bound(list.begin(), list.end(), &b, Before);
        if (at != list.end() && *at == &b) list.erase(at);
    }
    // Object layer changes as of the last look at the layers of bodies and colliders.
    std::uint64_t layersSeen = ~std::uint64_t{0};

    // Steps told, and the pairs of this one that were no contact in the step before, in the order
    // their manifolds came.
    std::uint32_t contactStep = 0;
    std::vector<std::size_t> fresh;
    // Dynamic bodies awake after the last step, and the joints in the solver: what may settle.
    std::vector<Rigidbody*> moving;
    std::vector<Joint*> held;  // in no order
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

    // Ragdolls found again piece by piece: the bodies to group again (grown to every body joined to
    // them, as they were or are now), the links found among them, joints whose connected body is not
    // in the simulation yet, and the bodies thawed alone whose ragdolls follow before the next step.
    std::vector<Rigidbody*> regroup;
    std::vector<std::pair<Rigidbody*, Rigidbody*>> links;
    std::vector<Joint*> jointsAwaitingBody;
    std::vector<Rigidbody*> thawed;

    // Joints looked at in the next sync (their bodies changed, came or went), and the ones waiting
    // for a body to come: only these, not every joint, whenever something changes.
    std::vector<Joint*> jointsToCheck, jointsChecking;
    std::vector<Joint*> jointsWaiting;  // in no order
    std::uint64_t jointOrder = 0;
    // A joint or a body some joint held changed since the last sync.
    bool jointsTouched = false;
    void QueueJoint(Joint& joint) {
        if (joint.queued_) return;
        joint.queued_ = true;
        jointsToCheck.push_back(&joint);
    }
    void QueueJoints(const Rigidbody& body) {
        jointsTouched = jointsTouched || body.jointed_;
        for (Joint* j = body.holders_; j; j = NextHolder(*j, body)) QueueJoint(*j);
    }
    static Joint* NextHolder(const Joint& j, const Rigidbody& body) { return j.bodyA_ == &body ? j.nextOnA_ : j.nextOnB_; }
    static void Hold(Joint& j) {
        j.nextOnA_ = std::exchange(j.bodyA_->holders_, &j);
        if (j.bodyB_) j.nextOnB_ = std::exchange(j.bodyB_->holders_, &j);
    }
    static void LetGo(Joint& j) {
        for (Rigidbody* side : {j.bodyA_, j.bodyB_}) {
            if (!side) continue;
            for (Joint** at = &side->holders_; *at; at = (*at)->bodyA_ == side ? &(*at)->nextOnA_ : &(*at)->nextOnB_) {
                if (*at != &j) continue;
                *at = NextHolder(j, *side);
                break;
            }
        }
        j.nextOnA_ = j.nextOnB_ = nullptr;
    }
    std::vector<Joint*> letGo;  // scratch: the joints of a body that leaves


    btSphereShape querySphere{1};
    // What a body holds while the colliders it had are gone, until the next sync gives it its own.
    btCompoundShape emptyShape{false, 0};
    btCollisionObject queryObject;

    Impl() {
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.heard = &Heard;
        // Objects that do not move keep their bounds; we update the ones we move.
        dynamics.setForceUpdateAllAabbs(false);
        queryObject.setCollisionShape(&querySphere);
        fresh.reserve(256);
        moving.reserve(256);
        held.reserve(256);
        calls.reserve(64);
        sweptPrevious.reserve(64);
        sweptCurrent.reserve(64);
        sweptCalls.reserve(64);
        hits.reserve(32);
        regroup.reserve(64);
        links.reserve(64);
        thawed.reserve(64);
        jointsToCheck.reserve(64);
        jointsChecking.reserve(64);
        letGo.reserve(16);
        changedColliders.reserve(256);
        visitedColliders.reserve(256);
        changedBodies.reserve(256);
        visitedBodies.reserve(256);
        moved.reserve(64);
        shifted.reserve(64);
        places.reserve(64);
    }

    static Collider* ColliderOf(const btCollisionObject* object, int child) {
        using physics_detail::kBody, physics_detail::kSoloCollider;
        if (object->getUserIndex() == kSoloCollider) return static_cast<Collider*>(object->getUserPointer());
        if (object->getUserIndex() == physics_detail::kFigure) {
            const auto& members = static_cast<const physics_detail::Figure*>(object->getUserPointer())->members;
            return child >= 0 && static_cast<std::size_t>(child) < members.size() ? members[static_cast<std::size_t>(child)]
                                                                                 : nullptr;
        }
        if (object->getUserIndex() != kBody) return nullptr;
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (body->solids_.empty()) return nullptr;
        if (object->getCollisionShape() != body->compound_.get()) return body->solids_.front();
        const auto index = static_cast<std::size_t>(child);
        return child >= 0 && index < body->solids_.size() ? body->solids_[index] : body->solids_.front();
    }

    // Whether a component that hears trigger entries is on an object TellContacts tells of this
    // Bullet object's: each collider's object and its body's.
    static bool Heard(const btCollisionObject& object);

    static Vec3 BodyVelocity(const Collider* c) {
        const Rigidbody* body = c->attachedRigidbody();
        if (!body) return Vec3{0};
        return body->isKinematic() ? body->velocity() : body->stepVelocity_;
    }

    // Whether the object holds a collider on the layers of `mask`.
    static bool AnyOnLayers(const btCollisionObject* object, unsigned mask);
    struct ClosestHit;  // the nearest collider along a ray
    struct Touching;    // every collider touching a query object
    struct PathHits;    // every collider along a swept sphere's path

    // Where a swept body's sphere is and how big; the body holds one sphere on its own object.
    static void SweptSphere(const Rigidbody& b, Vec3& centre, float& radius);
    void StopSweeping(Rigidbody& b);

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
        physics_detail::WorldPose(t.transform(), position, rotation);
        return position != t.lastPosition_ || rotation != t.lastRotation_;
    }

    // Walks over thousands of bodies and colliders spread over the heap wait mostly on memory: the
    // one some places ahead is asked for early, its object's transform a little later.
    static constexpr std::size_t kFetchAhead = 8;
    template <class Tracked>
    static void FetchAhead(const std::vector<Tracked*>& list, std::size_t i, bool transforms = true) {
        if (i + kFetchAhead < list.size()) {
            const auto* next = reinterpret_cast<const char*>(list[i + kFetchAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
        }
        if (transforms && i + kFetchAhead / 2 < list.size()) {
            const auto* t = reinterpret_cast<const char*>(&list[i + kFetchAhead / 2]->transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
        }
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

    // Out of the simulation: the bodies it held are let go.
    void DropConstraint(Joint& joint);

    // Parked bodies (see Rigidbody::parked_): kept out of Bullet's world while they hold nothing.
    static bool Parkable(const Rigidbody& b) {
        return b.isKinematic_ && b.solids_.empty() && b.joints_ == 0 && !b.swept_;
    }
    // Out of Bullet's world, parked or not.
    void Unlist(Rigidbody& b) {
        if (b.inWorld_ && !b.parked_) RemoveFromWorld(*b.body_);
        b.inWorld_ = false;
        b.parked_ = false;
    }
    void Park(Rigidbody& b) {
        if (b.inWorld_ && !b.parked_) RemoveFromWorld(*b.body_);
        b.inWorld_ = true;
        b.parked_ = true;
        b.body_->setActivationState(ISLAND_SLEEPING);
        b.awake_ = false;
    }
    // A parked body's Bullet pose brought to where its object is now.
    static void Posed(Rigidbody& b) {
        if (!b.parked_) return;
        physics_detail::WorldPose(b.transform(), b.lastPosition_, b.lastRotation_);
        b.poseStamp_ = b.transform().ChangeStamp();
        const btTransform pose = physics_detail::Pose(b.lastPosition_, b.lastRotation_);
        b.body_->setWorldTransform(pose);
        b.body_->setInterpolationWorldTransform(pose);
    }
    // Back into Bullet's world where its object is, awake.
    void Unpark(Rigidbody& b) {
        if (!b.parked_) return;
        Posed(b);
        b.parked_ = false;
        b.layer_ = b.object().layer();
        btRigidBody& rb = *b.body_;
        AddToWorld(rb, b.layer_, !b.solids_.empty());
        rb.setGravity(b.useGravity_ ? dynamics.getGravity() : btVector3(0, 0, 0));
        b.stillSteps_ = 0;
        rb.activate(true);
        b.awake_ = true;
    }

    // The bodies not kinematic as of the last sync, parents before children: the ones the step may move.
    std::vector<Rigidbody*> dynamicBodies;

    // Figures (see physics_detail::Figure), and emptied ones kept for the next figures made.
    std::vector<std::unique_ptr<physics_detail::Figure>> figures, spareFigures;
    bool figuresReshaped = false;
    // Makes the trigger on `body` a child of its ragdoll's figure; false when it keeps an object
    // of its own (the figure is on another layer).
    bool JoinFigure(Collider& c, Rigidbody& body);
    void DropFigure(Collider& c);
    // Figures whose children changed: their bounds made again, the empty ones out of the world.
    void TidyFigures();
    // The ragdolls were found again: triggers whose body is in another ragdoll now, or now in
    // one, look again for their figure.
    void RecheckFigures();
    // Places the figure's children where their colliders are now, parents first; whether any moved.
    // A child whose object left the figure's layer is marked for a look (`relayered`).
    static bool PlaceFigure(physics_detail::Figure& f, bool layersMoved, bool& relayered);
};

}  // namespace platform
