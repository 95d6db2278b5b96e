#pragma once
// Base of the collision shapes on a scene object. A collider belongs to the nearest body at or
// above its object; without one it is static. A trigger reports entries and does not push.
// Queries and contacts see the collider's own layer; what a body's solid colliders collide with
// follows the layer of the body's object. A shape takes its object's scale, and a collider below
// its body its place on the body, when the shape is made: on activation or a change of its fields
// (move a part that must slide on its body with a body of its own).
#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct Figure;
}

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec3 center() const { return center_; }
    void center(Vec3 value);
    // The centre as the simulation places it: scaled with the object, as the shape is (known once
    // the physics has made the shape).
    Vec3 PlacedCenter() const { return center_ * shapeScale_; }
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    // The nearest active body at or above this object, or nullptr (a static collider).
    Rigidbody* attachedRigidbody() const;
    // Order of registration with physics; queries and contact calls are sorted by it.
    std::uint64_t sequence() const { return sequence_; }
    // The shape at this object's world scale, centred on the collider's own origin (the benches
    // build plain Bullet worlds with it).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    // A size field changed: the shape is made again before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    void Leave();

    Vec3 center_{0};
    bool isTrigger_ = false;
    // Kept by PhysicsWorld; a collider with either set is on its list of changed colliders.
    bool dirty_ = true;
    bool recheck_ = false;  // which body holds it may have changed

    // Kept by PhysicsWorld.
    PhysicsWorld* physics_ = nullptr;
    std::uint64_t sequence_ = 0;
    int listedAt_ = -1;   // index in the world's colliders
    int changedAt_ = -1;  // on the world's list of changed colliders at this index, or -1
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{0};
    std::unique_ptr<btCollisionObject> solo_;  // static colliders and triggers: an object of their own
    Rigidbody* body_ = nullptr;                // the body whose shape holds this collider
    int layer_ = -1;
    std::uint64_t poseStamp_ = 0;  // the transform's change stamp when lastPosition_ was taken
    Vec3 lastPosition_{0};
    Quat lastRotation_{kIdentityQuat};
    bool soloAwake_ = false;  // its own object last set awake by us
    // A trigger on a ragdoll's body is a child of its figure's object instead of a solo object.
    physics_detail::Figure* figure_ = nullptr;
    int figureChild_ = -1;
    Rigidbody* figureBody_ = nullptr;  // the body it was on when it joined the figure
};

}  // namespace platform
