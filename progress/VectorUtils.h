#pragma once
// Helpers on 2-vectors. Random draws from a (min, max) pair: every authored range is sampled here.
// The Set operations change the caller's vector in place.
#include "platform/math/Math.h"

namespace gyre {

class VectorUtils {
public:
    // Uniform between v.x and v.y, both ends included, in either order.
    static float Random(const platform::Vec2& v);
    static float Random(const platform::Range& range);
    static float PercentOf(const platform::Vec2& v, float value);
    static float PercentBy(const platform::Vec2& v, float percent);
    static float GetRad(const platform::Vec2& v);
    static float GetDeg(const platform::Vec2& v);
    // Keeps the direction, sets the length.
    static void SetMag(platform::Vec2& v, float mag);
    static void ClampMag(platform::Vec2& v, float mag);
    // Keeps the length, sets the angle.
    static void SetRad(platform::Vec2& v, float rad);
    static void SetDeg(platform::Vec2& v, float deg);
    static void SetRadMag(platform::Vec2& v, float rad, float mag);
};

}  // namespace gyre
