#pragma once
// What a component is told when its collider first touches another: the other collider, where
// they touch and how fast they met.
#include <array>
#include <span>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // away from the other collider, towards this one
    float separation = 0;  // negative while the two overlap
};

struct Contact {
    static constexpr int kMaxPoints = 4;

    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours, the one that was touched
    std::array<ContactPoint, kMaxPoints> points{};
    int pointCount = 0;
    // This side's velocity minus the other's, as they were before the step that found the contact.
    Vec3 relativeVelocity{0};

    std::span<const ContactPoint> contacts() const { return {points.data(), static_cast<std::size_t>(pointCount)}; }
    SceneObject& otherObject() const;
    Rigidbody* otherRigidbody() const;
};

}  // namespace platform
