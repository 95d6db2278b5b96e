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

// The compound of a figure: its children placed one by one with their boxes kept, so the
// figure's box is the union of what moved and what did not, each child's box worked out once.
// Boxes and capsules (a soldier's bones) have theirs made here from their half extents, by the
// sums Bullet's own getAabb makes, without a look into the child's shape.
class FigureShape : public btCompoundShape {
public:
    FigureShape() : btCompoundShape(false, 16) {}
    void Add(const btTransform& pose, btCollisionShape* child) {
        addChildShape(pose, child);
        Extent extent;
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto& box = static_cast<const btBoxShape&>(*child);
            const btScalar margin = box.getMargin();
            extent.half = box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
            extent.known = true;
        } else if (child->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(*child);
            const btScalar radius = capsule.getRadius();
            extent.half = btVector3(radius, radius, radius);
            extent.half[capsule.getUpAxis()] = radius + capsule.getHalfHeight();
            extent.known = true;
        }
        extents_.push_back(extent);
        boxes_.emplace_back();
        Bound(static_cast<std::size_t>(m_children.size() - 1), pose);
    }
    // Bullet moves the last child into the place of the one taken out: so do the boxes.
    void Remove(int child) {
        removeChildShapeByIndex(child);
        extents_[static_cast<std::size_t>(child)] = extents_.back();
        boxes_[static_cast<std::size_t>(child)] = boxes_.back();
        extents_.pop_back();
        boxes_.pop_back();
    }
    // As updateChildTransform without the figure's box, which recalculateLocalAabb then makes
    // (a move is no new revision: pairs keep their child tests).
    void Place(int child, const btTransform& pose) {
        m_children[child].m_transform = pose;
        Bound(static_cast<std::size_t>(child), pose);
    }
    void recalculateLocalAabb() override {
        m_localAabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        m_localAabbMax = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        for (const Box& box : boxes_) {
            m_localAabbMin.setMin(box.low);
            m_localAabbMax.setMax(box.high);
        }
    }

private:
    struct Extent {
        btVector3 half{0, 0, 0};
        bool known = false;  // else the child's shape is asked
    };
    struct Box {
        btVector3 low, high;
    };
    void Bound(std::size_t i, const btTransform& pose) {
        Box& box = boxes_[i];
        const Extent& extent = extents_[i];
        if (!extent.known) {
            m_children[static_cast<int>(i)].m_childShape->getAabb(pose, box.low, box.high);
            return;
        }
        const btMatrix3x3 turn = pose.getBasis().absolute();
        const btVector3 reach = extent.half.dot3(turn[0], turn[1], turn[2]);
        box.low = pose.getOrigin() - reach;
        box.high = pose.getOrigin() + reach;
    }
    std::vector<Extent> extents_;
    std::vector<Box> boxes_;
};

// The trigger colliders on the bodies of one ragdoll (the bones of a living soldier) in one Bullet
// object: the broadphase moves one proxy for the figure instead of one for each bone. The object
// stays at the origin; each child is placed where its collider is.
struct Figure {
    Figure() {
        object.setCollisionShape(&shape);
        object.setUserIndex(kFigure);
        object.setUserPointer(this);
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
    FigureShape shape;
    btCollisionObject object;
    std::vector<Collider*> members;  // in the order of the shape's children
    Rigidbody* owner = nullptr;      // the ragdoll's first body; none once it has left
    int layer = -1;
    bool inWorld = false;
    bool awake = false;     // its object last set awake by us
    bool reshaped = false;   // children came or went since the last sync
    bool regrouped = false;  // a body of its ragdoll was grouped again since the last look
    // Parents first: the order the step places the children in, and for each child the one on its
    // object's parent (-1: none), whose pose this step its own follows from when no scale lies
    // above that parent (`rigid`).
    std::vector<int> order, parent;
    std::vector<char> rigid;
    // Each child's pose as last placed, its object's transform and its collider's centre, kept
    // beside each other: placing a figure reads no collider.
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    std::vector<const Transform*> transforms;
    std::vector<Vec3> centres;
    // What lies above the first child placed, as it was when the order was found: asked for
    // ahead of the walk up to the root (a stale entry only costs a wasted fetch).
    std::vector<const Transform*> above;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}
// A collider's pose: its object's, moved out by the collider's centre in the object's space.
inline btTransform Pose(Vec3 position, Quat rotation, Vec3 centre) {
    return Pose(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(centre));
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
