#pragma once
// Tolerant comparisons of math values for the math tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "platform/math/Rotation.h"

namespace platform {

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    const float angle = Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace platform
