/*
 * Builds placement matrices and their inverses, and applies them to points, vectors and
 * directions. The matrix-based inverse functions run a general glm::inverse on each call and need
 * an invertible matrix; InverseTRS works from the parts and also copes with zero scale.
 */
#include "platform/math/Matrix.h"

namespace platform {
namespace {

float SafeInverse(float s) { return s == 0.0f ? 0.0f : 1.0f / s; }

}  // namespace

// Scaling the columns of the rotation is the same as multiplying by S on the right, so scale acts
// along the local axes before the turn.
Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(glm::normalize(rotation));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Mat4 InverseTRS(Vec3 position, Quat rotation, Vec3 scale) {
    // (T R S)^-1 = S^-1 R^T T^-1: the rows of R scaled, then the turned-back translation.
    const glm::mat3 back = glm::transpose(glm::mat3_cast(glm::normalize(rotation)));
    const Vec3 inverseScale(SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z));
    Mat4 m(1.0f);
    for (int column = 0; column < 3; ++column) {
        // The component-wise product scales rows, which puts S^-1 on the left of R^T.
        m[column] = Vec4(back[column] * inverseScale, 0.0f);
    }
    m[3] = Vec4(-(back * position) * inverseScale, 1.0f);
    return m;
}

Vec3 TransformPoint(const Mat4& m, Vec3 point) { return Vec3(m * Vec4(point, 1.0f)); }

Vec3 InverseTransformPoint(const Mat4& m, Vec3 point) { return Vec3(glm::inverse(m) * Vec4(point, 1.0f)); }

Vec3 TransformVector(const Mat4& m, Vec3 vector) { return Vec3(m * Vec4(vector, 0.0f)); }

Vec3 InverseTransformVector(const Mat4& m, Vec3 vector) { return Vec3(glm::inverse(m) * Vec4(vector, 0.0f)); }

Vec3 TransformDirection(Quat rotation, Vec3 direction) { return rotation * direction; }

Vec3 InverseTransformDirection(Quat rotation, Vec3 direction) { return glm::inverse(rotation) * direction; }

Vec3 Position(const Mat4& m) { return Vec3(m[3]); }

}  // namespace platform
