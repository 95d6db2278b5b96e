/*
 * Ties a collider's time in the simulation to its component's life: activation joins the physics
 * world, and deactivation or destruction leaves it. While joined, a change is flagged and listed
 * with that world, not applied on the spot. The search for the holding body also serves contacts
 * and ray hits.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/FieldVisitor.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace platform {

Collider::Collider() = default;
Collider::~Collider() { Leave(); }

void Collider::center(Vec3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        // An inactive body is passed over and the walk goes on upwards, so the collider can belong
        // to a body further up.
        if (Rigidbody* body = o->Get<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::Reflect(FieldVisitor& v) {
    v.Field("center", center_);
    v.Field("isTrigger", isTrigger_);
}

void Collider::OnActivate() {
    world().Service<PhysicsWorld>().Join(*this);
    // The simulation keeps a copy of the object's layer from now on.
    object().WatchLayer(true);
}
void Collider::OnDeactivate() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::OnTransformParentChanged() {
    // A new parent can mean another body, so this asks for a recheck without marking the shape's
    // fields as changed.
    recheck_ = true;
    if (physics_) physics_->ListChanged(*this);
}

void Collider::ShapeChanged() {
    dirty_ = true;
    if (physics_) physics_->ListChanged(*this);
}

void Collider::Leave() {
    // Deactivation, destruction and the destructor all come here, so a collider that is not joined
    // must return at once.
    if (!physics_) return;
    physics_->Leave(*this);
    object().WatchLayer(false);
}

SceneObject& Contact::otherObject() const { return collider->object(); }
Rigidbody* Contact::otherRigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace platform
