#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner);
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
    void localPosition(Vec3 value) {
        localPosition_ = value;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void localRotation(Quat value) {
        localRotation_ = value;
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 value) {
        localScale_ = value;
        Touch();
    }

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

    // Asks for the memory of the local pose and its change stamp ahead of reading them: for walks
    // over many transforms spread over the heap (a figure's bones, an animator's).
    void FetchPose() const {
        __builtin_prefetch(&localPosition_);
        __builtin_prefetch(reinterpret_cast<const char*>(&stamp_ + 1) - 1);
    }

    // When this object's world pose last may have changed: the latest change of it or of a parent,
    // on a clock of its world that only goes forward. Cheaper than the pose to compare with.
    std::uint64_t ChangeStamp() const {
        std::uint64_t latest = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) latest = p->stamp_ > latest ? p->stamp_ : latest;
        return latest;
    }

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();
    void Touch() { stamp_ = ++*clock_; }
    // The kept world matrix and rotation, brought up to date on the way down from the root in one
    // walk; `stamp` is set to this object's change stamp.
    const Mat4& WorldMatrix(std::uint64_t& stamp) const;
    const Quat& WorldRotation(std::uint64_t& stamp) const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{kIdentityQuat};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t* clock_;
    std::uint64_t stamp_ = 0;
    // The world matrix and rotation as last worked out, and the change stamp they were worked
    // out at: a pose read many times a frame (bones, muzzles, bodies) is computed once.
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_{kIdentityQuat};
    mutable std::uint64_t matrixStamp_ = 0;
    mutable std::uint64_t rotationStamp_ = 0;
};

}  // namespace platform
