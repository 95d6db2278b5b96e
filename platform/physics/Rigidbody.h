#pragma once
// A body moved by physics (dynamic) or by its transform (kinematic). Its colliders are those at
// or below its object that have no nearer body of their own.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btRigidBody;
class btCompoundShape;

namespace platform {

class Collider;
class Joint;
class PhysicsWorld;
namespace physics_detail {
struct Figure;
}

// Swept: a small fast body with one sphere on its own object (a bullet) is kept out of the
// simulation and moved by its velocity (and gravity), its sphere swept along each step's path
// against what its layer collides with: the first solid it meets is a contact (the body stops
// there and slides on), every trigger passed on the way an entry. It pushes nothing and nothing
// pushes it. Any other body in this mode is simulated as Continuous.
enum class CollisionDetectionMode { Discrete, Continuous, Swept };

template <>
struct EnumNames<CollisionDetectionMode> {
    static constexpr std::array<EnumEntry, 3> entries{
        {{"Discrete", static_cast<int>(CollisionDetectionMode::Discrete)},
         {"Continuous", static_cast<int>(CollisionDetectionMode::Continuous)},
         {"Swept", static_cast<int>(CollisionDetectionMode::Swept)}}};
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void mass(float value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    // Linear and angular damping per second, 0 for none.
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    // Kinetic energy per unit mass below which a resting body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void sleepThreshold(float value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void collisionDetectionMode(CollisionDetectionMode value);

    Vec3 velocity() const;
    void velocity(Vec3 value);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void angularVelocity(Vec3 value);

    // Asleep: at rest and skipped by the simulation until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // A force applied through the next physics step (dynamic bodies only).
    void AddForce(Vec3 force);
    // A change of velocity at once, mass taken into account.
    void AddImpulse(Vec3 impulse);
    // The blast of an explosion at `centre`: a push of `force` for one physics step along the line from
    // the centre, lowered by `upwardsModifier`, to this body, falling linearly to nothing at `radius`
    // (a radius of 0 reaches everywhere at full strength).
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0);

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    void Changed();
    void ApplyDamping();
    void Leave();
    void Wake();  // Bullet's body awake, and noted so

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    // Kept by PhysicsWorld. The fields every step's walk over the bodies reads come first, within
    // the lines it asks for ahead of time.
    bool dirty_ = true;
    bool inWorld_ = false;
    bool awake_ = false;  // last set awake by us (Bullet may wake it too: then it stays so a step longer)
    // In the simulation but out of Bullet's world: a kinematic body holding no solid and no
    // simulated joint (a bone of a living figure) touches nothing and is touched by nothing, so
    // it costs the step nothing until it holds something; its Bullet pose is set again then.
    bool parked_ = false;
    bool swept_ = false;  // moved by sweeps of its sphere, outside the simulation
    // Settled: held by Bullet as an unmoving body, simulated no more until something moves it.
    bool frozen_ = false;
    int joints_ = 0;      // simulated joints holding it
    int stillSteps_ = 0;  // steps a kinematic body has not moved
    int layer_ = -1;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> solids_;  // in the order of the compound's children
    std::uint64_t poseStamp_ = 0;    // the transform's change stamp when lastPosition_ was taken
    Vec3 lastPosition_{0};
    Quat lastRotation_{kIdentityQuat};
    Vec3 stepVelocity_{0};  // velocity before the current step, for contacts

    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.005f;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    int depth_ = 0;
    // Bodies are kept by depth, then by this: joined later, or moved there later, is further on.
    std::int64_t rank_ = 0;
    int changedAt_ = -1;  // on the world's list of changed bodies at this index, or -1
    int movedAt_ = -1;    // on its list of bodies moved in the hierarchy at this index, or -1
    bool listedDynamic_ = false;  // among the world's dynamic bodies
    // The first body of the ragdoll this one belongs to (itself when alone): bodies held by joints
    // whose sides do not collide, and bodies carried under one of them.
    const Rigidbody* ragdoll_ = this;
    Rigidbody* ragdollNext_ = this;  // the next body of its ragdoll, round in a ring
    bool grouped_ = false;           // one of several in its ragdoll
    bool regroup_ = false;           // its ragdoll is to be found again before the next step
    physics_detail::Figure* figure_ = nullptr;  // on a ragdoll's first body: the figure of its triggers
    Joint* holders_ = nullptr;  // the first joint whose constraint holds it, simulated or not
    bool jointed_ = false;      // some joint has held it
    bool thawRagdoll_ = false;  // thawed alone: the rest of its ragdoll follows before the next step
    bool thawGroup_ = false;    // on a ragdoll's first body: its frozen bodies are thawing
    // On a ragdoll's first body (a lone body is its own): the kinetic energy of its bodies, their
    // mass and their threshold in the last step, and how long it has stayed below the threshold.
    float groupEnergy_ = 0;
    float groupMass_ = 0;
    float groupLimit_ = 0;
    float stillSeconds_ = 0;
    Vec3 frozenInertia_{0};
    bool placed_ = false;  // Bullet's body set where the object is since it joined
};

}  // namespace platform
