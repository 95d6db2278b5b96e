/*
 * Samples, measures and edits 2-vectors, read either as a pair of range ends or as a direction
 * with a length. The edits go through polar form: SetMag takes the angle from GetRad, and ClampMag
 * and SetDeg pass their result on to SetMag and SetRad.
 */
#include "progress/VectorUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Random.h"

namespace gyre {

float VectorUtils::Random(const platform::Vec2& v) { return platform::Random::Shared().Range(v.x, v.y); }

float VectorUtils::Random(const platform::Range& range) { return Random(platform::Vec2(range.min, range.max)); }

// Needs v.x and v.y to differ. The result is not clamped: for (10, 20), 15 gives 0.5 and 25 gives
// 1.5.
float VectorUtils::PercentOf(const platform::Vec2& v, float value) { return (value - v.x) / (v.y - v.x); }

float VectorUtils::PercentBy(const platform::Vec2& v, float percent) { return v.x + (v.y - v.x) * percent; }

float VectorUtils::GetRad(const platform::Vec2& v) { return std::atan2(v.y, v.x); }

float VectorUtils::GetDeg(const platform::Vec2& v) { return GetRad(v) * 57.29578f; }

// A zero vector has angle 0 here, so it becomes (mag, 0).
void VectorUtils::SetMag(platform::Vec2& v, float mag) {
    const float a = GetRad(v);
    v = platform::Vec2(std::cos(a) * mag, std::sin(a) * mag);
}

void VectorUtils::ClampMag(platform::Vec2& v, float mag) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
    // negative mag gives length 0.
    SetMag(v, std::clamp(std::hypot(v.x, v.y), 0.0f, std::max(mag, 0.0f)));
}

void VectorUtils::SetRad(platform::Vec2& v, float rad) {
    const float length = std::hypot(v.x, v.y);
    v = platform::Vec2(length * std::cos(rad), length * std::sin(rad));
}

void VectorUtils::SetDeg(platform::Vec2& v, float deg) { SetRad(v, deg * 0.017453292f); }

void VectorUtils::SetRadMag(platform::Vec2& v, float rad, float mag) {
    v = platform::Vec2(std::cos(rad) * mag, std::sin(rad) * mag);
}

}  // namespace gyre
