#pragma once
// Value types of the engine: vectors, quaternions and matrices on GLM, left-handed, y up.
// Quaternions are (x, y, z, w); Euler angles are degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear colour with alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A pair of floats (min, max); a value drawn from it lies between the two, both ends included.
struct Range {
    float min = 0, max = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

inline constexpr Quat kIdentityQuat{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// World axes: +x right, +y up, +z forward.
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};

}  // namespace platform
