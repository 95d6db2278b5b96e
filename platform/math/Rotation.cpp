#include "platform/math/Rotation.h"

#include <cmath>

#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"

namespace platform {
Quat QuatFromXYZW(float x, float y, float z, float w) { return Quat(w, x, y, z); }

Vec4 QuatToXYZW(Quat q) { return Vec4(q.x, q.y, q.z, q.w); }

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    if (unit == Vec3(0.0f)) return kIdentityQuat;
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, kWorldUp) * AngleAxis(degrees.x, kWorldRight) * AngleAxis(degrees.z, kWorldForward);
}

Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

Vec3 EulerAngles(Quat q) {
    // Entries of R = Ry * Rx * Rz from the quaternion: forward = (cos x sin y, -sin x, cos x cos y),
    // right.y = sin z cos x, up.y = cos z cos x.
    q = glm::normalize(q);
    const float sinX = Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999995f) {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down, y and z turn about the same axis: all of it goes to y, read from right.
        y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return Vec3(Repeat(x * kRad2Deg, 360.0f), Repeat(y * kRad2Deg, 360.0f), Repeat(z * kRad2Deg, 360.0f));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0.0f)) return kIdentityQuat;
    const Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0.0f)) return FromToRotation(kWorldForward, z);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return kIdentityQuat;
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        Vec3 axis = Normalized(ProjectOnPlane(kWorldUp, a));
        if (axis == Vec3(0.0f)) axis = Normalized(ProjectOnPlane(kWorldRight, a));
        return Quat(0.0f, axis.x, axis.y, axis.z);
    }
    // Half-way quaternion: (1 + cos, a x b) normalised has half the angle between a and b.
    const Vec3 axis = glm::cross(a, b);
    return glm::normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Vec3 Forward(Quat q) { return q * kWorldForward; }
Vec3 Right(Quat q) { return q * kWorldRight; }
Vec3 Up(Quat q) { return q * kWorldUp; }

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Angle(Quat a, Quat b) {
    // atan2 keeps small angles accurate where acos of the dot product would not.
    const Quat turn = glm::conjugate(a) * b;
    const float sine = glm::length(Vec3(turn.x, turn.y, turn.z));
    return 2.0f * std::atan2(sine, std::fabs(turn.w)) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return Slerp(from, to, maxDegreesDelta / angle);
}

}  // namespace platform
