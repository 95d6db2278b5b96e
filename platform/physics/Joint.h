#pragma once
// Base of the joints that hold a body (the one on this object) to a connected body, or to its
// place in the world when there is none. The joint's frame is fixed when both bodies first meet in
// the simulation: `anchor` and `axis` are in this object's local space.
#include <memory>

#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace platform {

class PhysicsWorld;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody* value);
    Vec3 anchor() const { return anchor_; }
    void anchor(Vec3 value);
    Vec3 axis() const { return axis_; }
    void axis(Vec3 value);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void enableCollision(bool value);
    // Without a connected body the joint holds to the world; once a connected body is gone, it lets go.
    // Whether the simulation holds the joint now (both bodies present).
    bool IsConnected() const { return constraint_ != nullptr; }

    // The joint's frame in the world as the object stands now: its x axis along `axis`, at `anchor`.
    btTransform WorldFrame() const;
    // Bullet's constraint for this joint; `frameA` and `frameB` are the joint frame in each body's
    // space (the benches build plain Bullet worlds with it).
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Changed();

private:
    friend class PhysicsWorld;
    void Leave();

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    bool enableCollision_ = false;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* bodyA_ = nullptr;
    Rigidbody* bodyB_ = nullptr;
    bool dirty_ = true;
    bool simulated_ = false;  // in the simulation: only while one of the bodies moves under it
    bool toBody_ = false;  // joined to a body, not the world: lets go when that body goes
    std::uint64_t order_ = 0;  // when it joined the simulation: joints are looked at in this order
    bool queued_ = false;      // to be looked at in the next sync
    bool waiting_ = false;     // a body it holds is not in the simulation
    // Indices in the world's lists of joints, of joints in the solver and of waiting ones (-1: not on it).
    int listedAt_ = -1;
    int heldAt_ = -1;
    int waitingAt_ = -1;
    // The next joint holding its body A, and its body B: each body's holders in a list through them.
    Joint* nextOnA_ = nullptr;
    Joint* nextOnB_ = nullptr;
    Vec3 pivotA_{0};       // the joint's point on its own body, in that body's space
    Vec3 pivotB_{0};       // and on the connected body (in the world when there is none)
};

}  // namespace platform
