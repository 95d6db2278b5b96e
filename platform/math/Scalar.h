#pragma once
// Number helpers on floats; angles are in degrees.
#include <limits>

namespace platform {

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Lerp along the shortest way round the circle.
float LerpAngle(float a, float b, float t);

// Steps from current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards, along the shortest way round the circle.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Shortest signed angle from current to target, in -180..180.
float DeltaAngle(float current, float target);
// t wrapped into [0, length) for length > 0.
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

// Critically damped spring towards target; velocity is the caller's state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// Equal within 1e-6 of the larger magnitude (at least 1e-6 absolute), to absorb rounding.
bool Approximately(float a, float b);

}  // namespace platform
