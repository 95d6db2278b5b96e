/*
 * Checks the 2D and 3D vector helpers for angles, stepping, length, projection and interpolation
 * on short vectors whose answers can be worked by hand. Zero vectors turn up in several tests,
 * since a helper that divides by a length must still return a plain value for them.
 */
#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Near.h"

namespace platform {
namespace {

TEST(VectorTest, AnglesBetweenDirectionsFollowTheYawSign) {
    struct Case {
        Vec3 from, to;
        float signedAboutY;
    };
    // The cosine of this angle is about 1 - 1.5e-10, which rounds to 1 in a float, so an angle
    // taken from the dot product alone would come out as 0.
    const float tiny = 0.001f * kDeg2Rad;
    // A turn from +z to +x is positive about +y. Opposite directions have a zero cross product and
    // so no sign of their own; +180 is expected.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90},    {{1, 0, 0}, {0, 0, 1}, -90},  {{0, 0, 1}, {0, 0, -1}, 180},
        {{0, 0, 1}, {1, 0, 1}, 45},    {{0, 0, 2}, {0, 0, 5}, 0},    {{0, 0, 1}, {0, 0, 0}, 0},
        {{0, 0, 1}, {std::sin(tiny), 0, std::cos(tiny)}, 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedAboutY);
        EXPECT_NEAR(Angle(c.from, c.to), std::fabs(c.signedAboutY), 1e-4f);
        EXPECT_NEAR(SignedAngle(c.from, c.to, Vec3(0, 1, 0)), c.signedAboutY, 1e-4f);
    }
}

TEST(VectorTest, PlaneAnglesArePositiveFromXTowardsY) {
    EXPECT_NEAR(SignedAngle(Vec2(1, 0), Vec2(0, 1)), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vec2(1, 0), Vec2(0, -3)), -90, 1e-4f);
    EXPECT_NEAR(Angle(Vec2(1, 0), Vec2(-1, 0)), 180, 1e-4f);
    EXPECT_NEAR(Angle(Vec2(1, 1), Vec2(-1, 1)), 90, 1e-4f);
    EXPECT_FLOAT_EQ(Angle(Vec2(0, 0), Vec2(1, 0)), 0);
}

TEST(VectorTest, MoveTowardsStepsAlongTheLineAndStops) {
    const Vec3 target{3, 4, 0};
    // The target is 5 away, so a step of 2.5 covers half of the line.
    EXPECT_TRUE(Near(MoveTowards(Vec3(0.0f), target, 2.5f), Vec3(1.5f, 2, 0)));
    EXPECT_EQ(MoveTowards(Vec3(0.0f), target, 5.0f), target);
    EXPECT_EQ(MoveTowards(Vec3(0.0f), target, 50.0f), target);
    EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
    EXPECT_EQ(MoveTowards(Vec2(0, 0), Vec2(0, 10), 4.0f), Vec2(0, 4));
}

TEST(VectorTest, LengthHelpers) {
    EXPECT_TRUE(Near(ClampMagnitude(Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0)));
    EXPECT_EQ(ClampMagnitude(Vec3(3, 4, 0), 10), Vec3(3, 4, 0));
    EXPECT_EQ(ClampMagnitude(Vec2(0, -8), 2), Vec2(0, -2));
    EXPECT_TRUE(Near(Normalized(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f)));
    EXPECT_EQ(Normalized(Vec3(0.0f)), Vec3(0.0f));
    // A length of 1e-7 counts as zero, so the result is the zero vector and not (1, 0, 0).
    EXPECT_EQ(Normalized(Vec3(1e-7f, 0, 0)), Vec3(0.0f));
    EXPECT_EQ(Normalized(Vec2(0, 0)), Vec2(0, 0));
    EXPECT_FLOAT_EQ(Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5);
    EXPECT_FLOAT_EQ(Distance(Vec2(-1, 0), Vec2(2, 4)), 5);
}

TEST(VectorTest, ProjectionsSplitAVector) {
    const Vec3 v{1, 2, 3};
    const Vec3 normal{0, 5, 0};  // not unit length on purpose
    // The normal has length 5, so the dot product of 10 must be divided by 25; without that the
    // projection would be 50 along y and not 2.
    EXPECT_TRUE(Near(ProjectOnPlane(v, normal), Vec3(1, 0, 3)));
    EXPECT_TRUE(Near(Project(v, normal), Vec3(0, 2, 0)));
    // The parts are (-0.5, 0.5, 3) and (1.5, 1.5, 0), which add up to v.
    EXPECT_TRUE(Near(ProjectOnPlane(v, Vec3(1, 1, 0)) + Project(v, Vec3(1, 1, 0)), v));
    EXPECT_EQ(ProjectOnPlane(v, Vec3(0.0f)), v);
}

TEST(VectorTest, LerpClampsT) {
    const Vec3 a{0, 0, 0}, b{2, 4, 6};
    EXPECT_EQ(Lerp(a, b, 0.5f), Vec3(1, 2, 3));
    EXPECT_EQ(Lerp(a, b, 3.0f), b);
    // t = -1 goes back from a by b - a, which is -b because a is the origin.
    EXPECT_EQ(LerpUnclamped(a, b, -1.0f), -b);
    EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(4, 8), 0.25f), Vec2(1, 2));
}

}  // namespace
}  // namespace platform
