#pragma once
// How our objects meet Bullet's: conversions, poses, and what a Bullet collision object stands for.
// Seen only inside the physics layer.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace platform::physics_detail {

// What a Bullet collision object stands for: a collider of its own, a body, or a figure's triggers.
constexpr int kSoloCollider = 1;
constexpr int kBody = 2;
constexpr int kFigure = 3;

// A pair that was not touching before starts to touch at this separation.
constexpr float kTouching = 0.0f;

// The trigger colliders on the bodies of one ragdoll (the bones of a living soldier) in one Bullet
// object: the broadphase moves one proxy for the figure instead of one for each bone. The object
// stays at the origin; each child is placed where its collider is.
struct Figure {
    Figure() : shape(false, 16) {
        object.setCollisionShape(&shape);
        object.setUserIndex(kFigure);
        object.setUserPointer(this);
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
    btCompoundShape shape;
    btCollisionObject object;
    std::vector<Collider*> members;  // in the order of the shape's children
    Rigidbody* owner = nullptr;      // the ragdoll's first body; none once it has left
    int layer = -1;
    bool inWorld = false;
    bool awake = false;     // its object last set awake by us
    bool reshaped = false;  // children came or went since the last sync
    // Parents first: the order the step places the children in, and for each child the one on its
    // object's parent (-1: none), whose pose this step its own follows from when no scale lies
    // above that parent (`rigid`).
    std::vector<int> order, parent;
    std::vector<char> rigid;
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// An object's world position and rotation in one walk up its parents, without matrices: every
// body and collider is looked at each step, and bones sit deep in their soldiers.
inline void WorldPose(const Transform& t, Vec3& position, Quat& rotation) {
    position = t.localPosition();
    rotation = t.localRotation();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        position = p->localRotation() * (p->localScale() * position) + p->localPosition();
        rotation = p->localRotation() * rotation;
    }
}

// Static, as opposed to kinematic (Bullet marks bodies of no mass static as well).
inline bool Fixed(const btCollisionObject& o) { return o.isStaticObject() && !o.isKinematicObject(); }

inline const Rigidbody* Owner(const btCollisionObject& o) {
    if (o.getUserIndex() == kBody) return static_cast<const Rigidbody*>(o.getUserPointer());
    if (o.getUserIndex() == kSoloCollider) return static_cast<const Collider*>(o.getUserPointer())->attachedRigidbody();
    if (o.getUserIndex() == kFigure) return static_cast<const Figure*>(o.getUserPointer())->owner;
    return nullptr;
}

}  // namespace platform::physics_detail
