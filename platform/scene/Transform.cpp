/*
 * Keeps each pose relative to the parent and derives world values on demand. A change takes a new
 * number from the world's shared clock and leaves the children alone; a matrix or rotation read
 * walks up to the root, takes the largest stamp on the way and recomputes the cached value only if
 * it was built at another stamp. Setters given world values convert them through the parent first,
 * and const reads may write the caches.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/math/Matrix.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {

Transform::Transform(SceneObject& owner) : owner_(owner), clock_(&owner.world().transformClock_) { Touch(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging an object under its own descendant would close a loop, and walks to the root would
    // then never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read while the old parent is still attached, since all three values depend on it.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Works per axis: world scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. The
        // floor of 1e-6 keeps the division finite.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale);
    }
    // Needed even when the local pose is kept, because the new parent changes the world pose.
    Touch();
    owner_.HierarchyChanged();
}

void Transform::DetachFromParent() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts positions after this removal: in A, B, C, moving A to 2 gives B, C, A.
    std::erase(siblings, this);
    const auto at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, this);
}

// Empty and "." parts are skipped, so an empty path returns this transform; ".." climbs and gives
// nullptr above the root. Among children of equal name the first one wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current->parent_;
        } else {
            const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                         [&](const Transform* child) { return child->owner_.name() == name; });
            current = it == current->children_.end() ? nullptr : *it;
        }
        if (!current) return nullptr;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    std::uint64_t stamp = 0;
    return WorldRotation(stamp);
}

const Quat& Transform::WorldRotation(std::uint64_t& stamp) const {
    if (!parent_) {
        stamp = stamp_;
        return localRotation_;
    }
    const Quat& above = parent_->WorldRotation(stamp);
    stamp = stamp_ > stamp ? stamp_ : stamp;
    // Example: parent stamp 7 and own stamp 3 give 7, so a rotation cached at 5 is rebuilt
    // although only the parent changed.
    if (stamp != rotationStamp_) {
        worldRotation_ = above * localRotation_;
        rotationStamp_ = stamp;
    }
    return worldRotation_;
}

void Transform::rotation(Quat world) {
    // Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Touch();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Mat4 Transform::localToWorldMatrix() const {
    std::uint64_t stamp = 0;
    return WorldMatrix(stamp);
}

const Mat4& Transform::WorldMatrix(std::uint64_t& stamp) const {
    if (!parent_) {
        stamp = stamp_;
        if (stamp != matrixStamp_) {
            worldMatrix_ = TRS(localPosition_, localRotation_, localScale_);
            matrixStamp_ = stamp;
        }
        return worldMatrix_;
    }
    const Mat4& above = parent_->WorldMatrix(stamp);
    stamp = stamp_ > stamp ? stamp_ : stamp;
    if (stamp != matrixStamp_) {
        worldMatrix_ = above * TRS(localPosition_, localRotation_, localScale_);
        matrixStamp_ = stamp;
    }
    return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// A w of 1 lets the matrix's translation apply; TransformVector passes 0 to leave it out.
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }

Vec3 Transform::TransformVector(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 0.0f)); }

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // Closer than 1e-6 there is no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    rotation(LookRotation(direction, worldUp));
}

}  // namespace platform
