#pragma once
// How our objects meet Bullet's: conversions, poses, and what a Bullet collision object stands for.
// Seen only inside the physics layer.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace platform::physics_detail {

// What a Bullet collision object stands for: a collider of its own, or a body.
constexpr int kSoloCollider = 1;
constexpr int kBody = 2;
// A pair that was not touching before starts to touch at this separation.
constexpr float kTouching = 0.0f;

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
    return nullptr;
}

}  // namespace platform::physics_detail
