/*
 * Vector interpolation, stepping, projection and angles. Templates hold the code shared by Vec2
 * and Vec3, and the public overloads forward to them. Normalized, the angle functions and Project
 * treat anything no longer than kMinLength as having no direction and return zero instead of
 * dividing by a tiny length.
 */
#include "platform/math/Vector.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace platform {
namespace {

// Below this length a vector has no usable direction.
constexpr float kMinLength = 1e-5f;

// The separate test for zero distance matters when maxDistanceDelta is negative: the first test
// then fails and the division below would be by zero.
template <typename V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
    const V gap = target - current;
    const float distance = glm::length(gap);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + gap / distance * maxDistanceDelta;
}

template <typename V>
V NormalizedImpl(V v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : V(0.0f);
}

template <typename V>
V ClampMagnitudeImpl(V v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

}  // namespace

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vec2 Normalized(Vec2 v) { return NormalizedImpl(v); }
Vec3 Normalized(Vec3 v) { return NormalizedImpl(v); }

Vec2 ClampMagnitude(Vec2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vec3 ClampMagnitude(Vec3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }

float Distance(Vec2 a, Vec2 b) { return glm::length(b - a); }
float Distance(Vec3 a, Vec3 b) { return glm::length(b - a); }

// atan2 of sine and cosine stays accurate near 0 and 180, where acos of a dot product does not.
float Angle(Vec2 from, Vec2 to) { return std::fabs(SignedAngle(from, to)); }

// No normalising is needed: the sine and cosine terms both carry the product of the two lengths,
// which cancels in atan2.
float Angle(Vec3 from, Vec3 to) {
    if (glm::length(from) <= kMinLength || glm::length(to) <= kMinLength) return 0.0f;
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

// The 2D cross product carries the sign: from (1, 0) to (0, 1) it is 1, giving +90.
float SignedAngle(Vec2 from, Vec2 to) {
    if (glm::length(from) <= kMinLength || glm::length(to) <= kMinLength) return 0.0f;
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(cross, glm::dot(from, to)) * kRad2Deg;
}

// Only the sign of the dot product is used, so axis need not be unit length. When it is 0, as for
// opposite directions, the angle stays positive.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

// Dividing by the squared length allows a normal of other than unit length: (3, 4, 0) on (2, 0, 0)
// gives 6 / 4 = 1.5 times the normal, (3, 0, 0). A nearly zero normal yields zero, so
// ProjectOnPlane then returns v unchanged.
Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float lengthSquared = glm::dot(onNormal, onNormal);
    if (lengthSquared <= kMinLength * kMinLength) return Vec3(0.0f);
    return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

}  // namespace platform
