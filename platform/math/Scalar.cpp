/*
 * Clamping, interpolation, stepping and wrapping of floats. The angle functions build on
 * DeltaAngle, which builds on Repeat, so a change in wrapping reaches them all.
 */
#include "platform/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Works for a > b too: InverseLerp(10, 0, 2.5) is 0.75.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// The result is not wrapped: LerpAngle(350, 10, 0.5) is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (std::fabs(gap) <= maxDelta) return target;
    return current + std::copysign(maxDelta, gap);
}

// Steps along the signed difference, so the result may leave 0..360; on arrival it is target
// exactly as passed in.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// DeltaAngle(10, 350) wraps to 340 and becomes -20. A half turn comes out as +180, not -180.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Repeat(float t, float length) {
    const float wrapped = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to length itself, which is the same place as 0.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

// Folds a cycle of twice the length: PingPong(5, 2) wraps 5 to 1 and returns 1, on the way up
// again.
float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), good for the step sizes of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Caps the gap the spring sees, which limits its speed: with maxSpeed 10 and smoothTime 0.5, a
    // gap of 20 is treated as 5.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = reachable + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

bool Approximately(float a, float b) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

}  // namespace platform
