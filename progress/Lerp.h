#pragma once
// Interpolation steps that advance by the current world's scaled frame time on each call.
// The timers are the caller's and move on with each call; `time` is only read.
#include <cstdint>

#include "platform/math/Math.h"

namespace gyre {

class Lerp {
public:
    static float LerpLinear(float a, float b, float& timer, const float& time);
    static platform::Vec2 LerpLinear(const platform::Vec2& a, const platform::Vec2& b, float& timer, const float& time);
    // Eases out.
    static float LerpSin(float a, float b, float& timer, const float& time);
    static platform::Vec2 LerpSin(const platform::Vec2& a, const platform::Vec2& b, float& timer, const float& time);
    static platform::Vec2 LerpSmootherstep(const platform::Vec2& a, const platform::Vec2& b, float& timer,
                                           const float& time);
    // A step of `speed` per second of the remaining distance.
    static float LerpDis(float a, float b, float speed);
    static platform::Vec2 LerpDis(const platform::Vec2& a, const platform::Vec2& b, float speed);
    static std::int64_t LerpDis(std::int64_t a, std::int64_t b, float speed);
    // Degrees, along the shorter way round.
    static float LerpDisAngle(float a, float b, float speed);

    // The frame time the steps advance by: the current world's, 0 with no world.
    static float FrameSeconds();
};

}  // namespace gyre
