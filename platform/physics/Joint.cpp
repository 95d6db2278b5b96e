/*
 * Holds the settings common to joints and joins or leaves the physics world as the component comes
 * and goes. Changes set a flag, and a joined joint also reports them to that world. WorldFrame
 * turns the anchor and axis into the frame a joint is built around.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/FieldVisitor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace platform {

Joint::Joint() = default;
Joint::~Joint() { Leave(); }

void Joint::Changed() {
    // Set even when not joined, so a change made before activation is not lost.
    dirty_ = true;
    if (!physics_) return;
    physics_->Changed(*this);
}

void Joint::connectedBody(Rigidbody* value) {
    connectedBody_ = value;
    // Kept apart from the reference, so a joint whose body has gone is not taken for one held to
    // the world.
    toBody_ = value != nullptr;
    Changed();
}

void Joint::anchor(Vec3 value) {
    anchor_ = value;
    Changed();
}

void Joint::axis(Vec3 value) {
    axis_ = value;
    Changed();
}

void Joint::enableCollision(bool value) {
    enableCollision_ = value;
    Changed();
}

btTransform Joint::WorldFrame() const {
    // A zero axis cannot be normalised, so it falls back to the world's right.
    const Vec3 along =
        glm::length(axis_) > 0 ? glm::normalize(transform().TransformDirection(axis_)) : kWorldRight;
    // A helper nearly parallel to the axis would make the cross product vanish; an axis pointing
    // straight up therefore uses forward.
    const Vec3 helper = std::abs(along.y) < 0.9f ? kWorldUp : kWorldForward;
    const Vec3 second = glm::normalize(glm::cross(helper, along));
    const Vec3 third = glm::cross(along, second);
    // Bullet's matrix takes its values row by row, so the three axes are laid out as columns, with
    // `along` as x.
    const btMatrix3x3 basis(along.x, second.x, third.x, along.y, second.y, third.y, along.z, second.z, third.z);
    const Vec3 at = transform().TransformPoint(anchor_);
    return btTransform(basis, btVector3(at.x, at.y, at.z));
}

void Joint::Reflect(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody_);
    v.Field("anchor", anchor_);
    v.Field("axis", axis_);
    v.Field("enableCollision", enableCollision_);
}

void Joint::OnActivate() { world().Service<PhysicsWorld>().Join(*this); }
void Joint::OnDeactivate() { Leave(); }
void Joint::OnDestroy() { Leave(); }

void Joint::Leave() {
    if (physics_) physics_->Leave(*this);
}

}  // namespace platform
