#pragma once
// Vector helpers; angles are in degrees, signs follow the left-handed world (see Rotation.h).
#include "platform/math/Math.h"

namespace platform {

// a + (b - a) * t with t clamped to 0..1.
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);

// Steps from current towards target by at most maxDistanceDelta, never past it.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);

// Unit vector along v; the zero vector when v is (nearly) zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);

// v shortened to at most maxLength, direction kept.
Vec2 ClampMagnitude(Vec2 v, float maxLength);
Vec3 ClampMagnitude(Vec3 v, float maxLength);

float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);

// Unsigned angle between two directions, 0..180; 0 when either is zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
// Angle(from, to), positive when turning from +x towards +y.
float SignedAngle(Vec2 from, Vec2 to);
// Angle(from, to), positive when the turn is positive about axis (as AngleAxis turns):
// SignedAngle(+z, +x, +y) is +90.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

// v without its part along planeNormal; planeNormal need not be unit length.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
// The part of v along onNormal.
Vec3 Project(Vec3 v, Vec3 onNormal);

}  // namespace platform
