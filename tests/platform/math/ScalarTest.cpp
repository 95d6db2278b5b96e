/*
 * Checks the scalar helpers for angles, wrapping, interpolation, clamping and smoothing against
 * fixed expected values. Angles are in degrees. The two SmoothDamp tests differ from the rest:
 * they step a loop at 60 frames a second in which the value and the velocity from one call feed
 * the next.
 */
#include "platform/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(ScalarTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, delta;
    };
    // From 350 to 10 the plain difference is -340, and adding a full turn gives 20. Half a turn
    // could go either way and is expected as +180.
    const Case cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},  {10, 350, -20},
        {0, 180, 180}, {720, 45, 45}, {-170, 170, -20}, {30, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(ScalarTest, RepeatWrapsIntoTheHalfOpenRange) {
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
    // 5 is exactly two lengths of 2.5, and the upper end is not part of the range, so the result
    // is 0.
    EXPECT_FLOAT_EQ(Repeat(5, 2.5f), 0);
    EXPECT_FLOAT_EQ(Repeat(-1e-6f, 360), 0);  // would round to 360 itself
    EXPECT_FLOAT_EQ(Repeat(0.75f, 1), 0.75f);
}

TEST(ScalarTest, PingPongBouncesBetweenZeroAndLength) {
    // A full cycle is twice the length, 4 here: t = 3 folds back to 4 - 3 = 1, and t = 4 starts
    // again at 0.
    const float expected[] = {0, 1, 2, 1, 0, 1, 2};
    for (int t = 0; t < 7; ++t) EXPECT_FLOAT_EQ(PingPong(static_cast<float>(t), 2), expected[t]) << t;
    EXPECT_FLOAT_EQ(PingPong(-1, 2), 1);
    EXPECT_FLOAT_EQ(PingPong(2.5f, 2), 1.5f);
}

TEST(ScalarTest, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    // A reversed range works the same way: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1);
    // An empty range has no width to divide by, so 0 is expected.
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0);
    // Compared through DeltaAngle because 0 and 360 are the same direction, and either may come
    // back.
    EXPECT_NEAR(DeltaAngle(LerpAngle(350, 10, 0.5f), 0), 0, 1e-4f);
    EXPECT_NEAR(DeltaAngle(LerpAngle(10, 350, 0.25f), 5), 0, 1e-4f);
}

TEST(ScalarTest, MoveTowardsNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(10, 0, 4), 6);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    // Only 20 degrees are left, so the step of 30 ends on the target as it was given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10, 350, 5), 5);
}

TEST(ScalarTest, ClampBothWays) {
    EXPECT_FLOAT_EQ(Clamp(5.0f, 0.0f, 2.0f), 2);
    EXPECT_FLOAT_EQ(Clamp(-5.0f, 0.0f, 2.0f), 0);
    EXPECT_EQ(Clamp(7, 1, 3), 3);
    EXPECT_EQ(Clamp(2, 1, 3), 2);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1);
    EXPECT_FLOAT_EQ(Clamp01(0.3f), 0.3f);
}

TEST(ScalarTest, SmoothDampSettlesWithoutOvershoot) {
    const float dt = 1.0f / 60.0f;
    float value = 0, velocity = 0, previous = 0;
    for (int frame = 0; frame < 180; ++frame) {
        value = SmoothDamp(value, 10, velocity, 0.3f, dt);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
        // Frame 17 is the 18th step, and 18 / 60 s is the smooth time of 0.3 s.
        if (frame == 17) {
            EXPECT_GT(value, 5.0f);  // a critically damped spring is 59% there after smoothTime
        }
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    EXPECT_NEAR(velocity, 0.0f, 0.1f);
}

TEST(ScalarTest, SmoothDampHonoursTheSpeedLimit) {
    const float dt = 1.0f / 60.0f;
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = value;
        value = SmoothDamp(value, 100, velocity, 0.5f, dt, 5.0f);
        EXPECT_LE((value - before) / dt, 5.0f * 1.01f);
    }
    // One second at the limit covers at most about 5, so passing 3 shows that the limit slows the
    // motion without stalling it.
    EXPECT_GT(value, 3.0f);
}

TEST(ScalarTest, ApproximatelyAbsorbsRoundingOnly) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // Floats near 1e6 are 0.0625 apart, so 0.5 is 8 steps and 8.0 is 128; the tolerance has to
    // grow with the values.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 8.0f));
}

}  // namespace
}  // namespace platform
