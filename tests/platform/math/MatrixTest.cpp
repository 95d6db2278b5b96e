/*
 * Checks matrices built from position, rotation and scale, and the helpers that apply or undo
 * them. Points take all three parts, vectors skip the move, and directions take the rotation
 * alone. Expected values are worked out by hand or come from a round trip through the inverse.
 */
#include "platform/math/Matrix.h"

#include <gtest/gtest.h>

#include "Near.h"
#include "platform/math/Rotation.h"

namespace platform {
namespace {

TEST(MatrixTest, TrsScalesThenTurnsThenMoves) {
    const Mat4 m = TRS(Vec3(1, 2, 3), AngleAxis(90, Vec3(0, 1, 0)), Vec3(2, 1, 1));
    // (1,0,0) scaled to (2,0,0), yawed +90 to (0,0,-2), moved to (1,2,1).
    EXPECT_TRUE(Near(TransformPoint(m, Vec3(1, 0, 0)), Vec3(1, 2, 1)));
    // The z scale is 1, the yaw takes (0,0,1) to (1,0,0), and the move gives (2,2,3).
    EXPECT_TRUE(Near(TransformPoint(m, Vec3(0, 0, 1)), Vec3(2, 2, 3)));
    EXPECT_TRUE(Near(TransformVector(m, Vec3(1, 0, 0)), Vec3(0, 0, -2)));
    EXPECT_TRUE(Near(Position(m), Vec3(1, 2, 3)));
}

TEST(MatrixTest, InversesUndoTheTransform) {
    const Vec3 position{-4, 1, 7};
    const Quat rotation = Euler(20, 130, -35);
    const Vec3 scale{2, 0.5f, 3};
    const Mat4 m = TRS(position, rotation, scale);
    const Mat4 inverse = InverseTRS(position, rotation, scale);
    const Mat4 product = inverse * m;
    for (int c = 0; c < 4; ++c) {
        // glm matrices are indexed by column first, then row.
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-5f) << c << "," << r;
    }
    for (const Vec3 p : {Vec3(0.0f), Vec3(1, 2, 3), Vec3(-10, 0.5f, 4)}) {
        EXPECT_TRUE(Near(InverseTransformPoint(m, TransformPoint(m, p)), p, 1e-4f));
        EXPECT_TRUE(Near(InverseTransformVector(m, TransformVector(m, p)), p, 1e-4f));
        EXPECT_TRUE(Near(TransformPoint(inverse, TransformPoint(m, p)), p, 1e-4f));
    }
}

TEST(MatrixTest, DirectionsTurnButKeepTheirLength) {
    const Quat rotation = AngleAxis(90, Vec3(0, 1, 0));
    EXPECT_TRUE(Near(TransformDirection(rotation, Vec3(0, 0, 3)), Vec3(3, 0, 0)));
    EXPECT_TRUE(Near(InverseTransformDirection(rotation, Vec3(3, 0, 0)), Vec3(0, 0, 3)));
}

TEST(MatrixTest, InverseOfAFlattenedScaleStaysFinite) {
    const Mat4 inverse = InverseTRS(Vec3(1, 0, 0), kIdentityQuat, Vec3(1, 0, 1));
    const Vec3 p = TransformPoint(inverse, Vec3(3, 5, 2));
    // The y scale is 0 and has no reciprocal, so y comes back as 0 whatever it was, while x is 3 -
    // 1 = 2 and z stays 2.
    EXPECT_TRUE(Near(p, Vec3(2, 0, 2)));
}

}  // namespace
}  // namespace platform
