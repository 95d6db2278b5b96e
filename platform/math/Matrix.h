#pragma once
// Placement matrices: translation * rotation * scale, applied to column vectors (m * v).
#include "platform/math/Math.h"

namespace platform {

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
// Exact inverse of TRS; a zero scale component maps to 0 instead of dividing by it.
Mat4 InverseTRS(Vec3 position, Quat rotation, Vec3 scale);

// Point (w = 1): moved, turned and scaled.
Vec3 TransformPoint(const Mat4& m, Vec3 point);
Vec3 InverseTransformPoint(const Mat4& m, Vec3 point);
// Vector (w = 0): turned and scaled, not moved.
Vec3 TransformVector(const Mat4& m, Vec3 vector);
Vec3 InverseTransformVector(const Mat4& m, Vec3 vector);
// Direction: turned only, so its length is kept whatever the scale.
Vec3 TransformDirection(Quat rotation, Vec3 direction);
Vec3 InverseTransformDirection(Quat rotation, Vec3 direction);

// The translation part of m.
Vec3 Position(const Mat4& m);

}  // namespace platform
