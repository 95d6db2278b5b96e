#pragma once
// The simulation of one world: steps in the world's fixed steps (1/50 s of game time, none while
// time stands still), tells components of new contacts and trigger entries after each step, and
// answers ray casts and sphere overlaps. Made on first use: `world.Service<PhysicsWorld>()`.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/content/Layers.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

namespace platform {

class Collider;
class DebugDraw;
class Joint;
class Rigidbody;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void gravity(Vec3 value);

    // The closest collider on the layers of `mask` along the ray (triggers included), or none.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                      unsigned mask = Layers::kDefaultRaycastLayers);
    // Every collider on the layers of `mask` touching the sphere, in registration order, into
    // `results` (emptied first). Reuse the list to keep the call free of allocation.
    void OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& results, unsigned mask = Layers::kAllLayers);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, unsigned mask = Layers::kAllLayers);

    // One step: bring bodies and colliders up to date with their objects, simulate, move dynamic
    // bodies' objects, then make the contact and trigger calls found in the step.
    void Step(float seconds);
    void Run(World& world, float seconds) override { (void)world, Step(seconds); }

    // Outlines of every collider: solid ones green, triggers yellow, sleeping bodies grey.
    void DrawColliders(DebugDraw& draw);

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;
    // Dynamic bodies the last step simulated: awake, and not settled out of the simulation.
    std::size_t SimulatedBodyCount() const { return simulated_; }

    // A dynamic body, or a ragdoll as a whole, whose kinetic energy per unit mass has stayed below
    // its sleep threshold this long leaves the simulation where it lies: Bullet holds it as an
    // unmoving body, still met by queries and by moving bodies (which do not move it), until the
    // game moves, pushes or wakes one of them, changes it, or lets go of a joint holding it.
    static constexpr float kSettleSeconds = 0.5f;

    // Whether two bodies are parts of one ragdoll (as last found before a step or query).
    static bool SameRagdoll(const Rigidbody& a, const Rigidbody& b);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Join(Joint& joint);
    void Leave(Joint& joint);
    // Something about the bodies or colliders changed: sorted out before the next step or query.
    void MarkDirty() { dirty_ = true; }
    // A collider or body whose flags were set: the next sync looks at it (once, however often it changes).
    void ListChanged(Collider& collider);
    void ListChanged(Rigidbody& body);
    // A body moved in the hierarchy: its place among the bodies and its ragdoll are found again.
    void Regroup(Rigidbody& body);
    // A joint changed: the ragdolls of its bodies are found again.
    void Regroup(const Joint& joint);
    // A joint's fields changed: it is made again, and its bodies grouped again.
    void Changed(Joint& joint);
    // The ragdoll of the body (and of every body it was or now is joined to) is found again before the next step.
    void RegroupLater(Rigidbody* body);
    // The colliders in and under `object` look again for the body that holds them.
    void Recheck(SceneObject& object);
    void Sync();
    // Makes the constraints of joints whose bodies are both in the simulation.
    void SyncJoints(bool bodiesChanged);
    // Finds the new contacts and trigger entries of the step just made and tells both sides.
    void TellContacts();
    // Moves the swept bodies through one step and notes the contacts and entries of their paths.
    void Sweep(float seconds);
    // Which bodies make one ragdoll, for the pair filter: the ragdolls of the bodies queued since the last look.
    void FindRagdolls();
    // Freezes the bodies and ragdolls that came to rest; counts the bodies still simulated.
    void Settle(float seconds);
    void Freeze(Rigidbody& body);
    // Back into the simulation, with the rest of its ragdoll before the next step.
    void Thaw(Rigidbody& body);
    void ThawRagdolls();

    World& world_;
    std::unique_ptr<Impl> impl_;
    bool dirty_ = false;
    bool ragdollsStale_ = false;  // some body waits to be grouped again
    bool thawing_ = false;   // some ragdoll waits for its frozen bodies to thaw
    std::size_t simulated_ = 0;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace platform
