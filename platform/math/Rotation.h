#pragma once
// Quaternion functions in the left-handed, y-up world: +x right, +y up, +z forward.
// A positive angle about an axis turns clockwise when seen from the axis tip looking back:
// AngleAxis(90, +y) turns +z (forward) to +x (right). Angles are degrees.
#include "platform/math/Math.h"

namespace platform {

// Content files write quaternions as [x, y, z, w]; glm's constructor takes w first.
Quat QuatFromXYZW(float x, float y, float z, float w);
Vec4 QuatToXYZW(Quat q);

// Turn of `degrees` about `axis` (need not be unit length); identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);

// Rotation applying z first, then x, then y: Euler(e) = AngleAxis(e.y, +y) * AngleAxis(e.x, +x) * AngleAxis(e.z, +z).
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
// Degrees in 0..360 with Euler(EulerAngles(q)) turning as q does; at x = ±90 the z angle is 0.
Vec3 EulerAngles(Quat q);

// Rotation whose local +z is forward, local +y lies in the plane of forward and up, local +x = cross(up, forward).
// Identity for a zero forward; the shortest turn from +z when forward is parallel to up.
Quat LookRotation(Vec3 forward, Vec3 up = kWorldUp);
// Shortest turn taking direction `from` to direction `to`; opposite directions turn 180 about an axis nearest +y.
Quat FromToRotation(Vec3 from, Vec3 to);

// The rotated local axes: q * (0,0,1), q * (1,0,0), q * (0,1,0).
Vec3 Forward(Quat q);
Vec3 Right(Quat q);
Vec3 Up(Quat q);

// Normalised linear and spherical interpolation along the shorter arc, t clamped to 0..1.
Quat Nlerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);

// Angle of the turn from a to b, 0..180.
float Angle(Quat a, Quat b);
// Turns from towards to by at most maxDegreesDelta, never past it.
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);

}  // namespace platform
