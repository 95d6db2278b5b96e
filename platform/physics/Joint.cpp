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
    dirty_ = true;
    if (!physics_) return;
    physics_->Changed(*this);
}

void Joint::connectedBody(Rigidbody* value) {
    connectedBody_ = value;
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
