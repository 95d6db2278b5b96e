#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root). With `worldPositionStays` the
    // object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a relative path of names ("Muzzle", "Body/Muzzle"); nullptr if none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 value) { localPosition_ = value; }
    Quat localRotation() const { return localRotation_; }
    void localRotation(Quat value) { localRotation_ = value; }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 value) { localScale_ = value; }

    Vec3 position() const;
    void position(Vec3 world);
    Quat rotation() const;
    void rotation(Quat world);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    Vec3 TransformVector(Vec3 local) const;

    void Translate(Vec3 worldOffset) { position(position() + worldOffset); }
    // Turns the object so its forward axis points at `target`, its up axis towards `worldUp`.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3{0, 1, 0});

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{kIdentityQuat};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
