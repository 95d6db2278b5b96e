/*
 * Two kinds of step share the world's frame time. The timed ones move the caller's timer on, turn
 * it into a fraction from 0 to 1, may bend that with an easing curve, and blend between fixed
 * ends. The LerpDis ones keep no timer: they move a by a share of the gap to b.
 */
#include "progress/Lerp.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace gyre {
namespace {

float Advance(float& timer, float time) {
    timer += Lerp::FrameSeconds();
    // A zero duration is already over.
    if (time <= 0) return 1.0f;
    return std::clamp(timer / time, 0.0f, 1.0f);
}

float Sine(float t) { return std::sin(t * platform::kPi / 2); }

// Flat at both ends; 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5.
float Smootherstep(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

}  // namespace

float Lerp::FrameSeconds() {
    const platform::World* world = platform::World::Current();
    return world ? world->time().deltaTime() : 0.0f;
}

float Lerp::LerpLinear(float a, float b, float& timer, const float& time) {
    return a + (b - a) * Advance(timer, time);
}

platform::Vec2 Lerp::LerpLinear(const platform::Vec2& a, const platform::Vec2& b, float& timer, const float& time) {
    return a + (b - a) * Advance(timer, time);
}

float Lerp::LerpSin(float a, float b, float& timer, const float& time) {
    return a + (b - a) * Sine(Advance(timer, time));
}

platform::Vec2 Lerp::LerpSin(const platform::Vec2& a, const platform::Vec2& b, float& timer, const float& time) {
    return a + (b - a) * Sine(Advance(timer, time));
}

platform::Vec2 Lerp::LerpSmootherstep(const platform::Vec2& a, const platform::Vec2& b, float& timer,
                                      const float& time) {
    return a + (b - a) * Smootherstep(Advance(timer, time));
}

float Lerp::LerpDis(float a, float b, float speed) { return a + (b - a) * speed * FrameSeconds(); }

platform::Vec2 Lerp::LerpDis(const platform::Vec2& a, const platform::Vec2& b, float speed) {
    return a + (b - a) * speed * FrameSeconds();
}

std::int64_t Lerp::LerpDis(std::int64_t a, std::int64_t b, float speed) {
    const double step = static_cast<double>(FrameSeconds()) * speed * static_cast<double>(b - a);
    // Truncation treats both directions alike; a step of less than one unit leaves a unchanged.
    return a + static_cast<std::int64_t>(std::trunc(step));
}

float Lerp::LerpDisAngle(float a, float b, float speed) {
    // From 350 to 10, fmod gives -340 and adding 360 makes it 20, so the angle goes up through
    // 360; the result is not wrapped back.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return a + d * speed * FrameSeconds();
}

}  // namespace gyre
