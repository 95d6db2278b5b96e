/*
 * Checks the interpolation helpers, which take the frame time from the running world, so a frame
 * must be stepped first. The timed ones add it to the caller's timer on each call; the distance
 * ones keep no timer and move by difference times factor times frame time.
 */
#include "progress/Lerp.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using LerpTest = TestWorld;

TEST_F(LerpTest, LinearReachesTheEndAfterItsTimeAndStays) {
    float timer = 0;
    const float time = 0.5f;
    float value = 0;
    // 45 frames of 1/60 second make 0.75, past the move's 0.5: the value stops at its end while
    // the timer runs on.
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        value = Lerp::LerpLinear(2.0f, 4.0f, timer, time);
        if (frame == 14) {
            EXPECT_NEAR(value, 3.0f, 1e-4f);  // a quarter second in: half way
        }
    }
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_NEAR(timer, 0.75f, 1e-4f);
}

TEST_F(LerpTest, EasedStepsAtTheirMidpoints) {
    // One frame of a two-frame move: t = 0.5.
    Frames(1);
    const float time = kFrame * 2;
    // Each call advances its timer, so a shared one would put the second call at t = 1.
    float t1 = 0, t2 = 0, t3 = 0;
    EXPECT_NEAR(Lerp::LerpSin(0.0f, 1.0f, t1, time), std::sin(platform::kPi / 4), 1e-5f);
    EXPECT_NEAR(Lerp::LerpSmootherstep(Vec2(0), Vec2(2), t2, time).x, 1.0f, 1e-5f);
    EXPECT_NEAR(Lerp::LerpLinear(Vec2(0, 10), Vec2(10, 0), t3, time).y, 5.0f, 1e-5f);
    float t4 = 0;
    EXPECT_FLOAT_EQ(Lerp::LerpLinear(1.0f, 9.0f, t4, 0.0f), 9.0f);  // no duration: already there
}

TEST_F(LerpTest, DistanceStepsUseTheFrameTime) {
    Frames(1);
    EXPECT_NEAR(Lerp::LerpDis(0.0f, 60.0f, 1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(Lerp::LerpDis(Vec2(0), Vec2(120, 0), 0.5f).x, 1.0f, 1e-4f);
    // 600 x 1 / 60 = 10 on top of 100.
    EXPECT_EQ(Lerp::LerpDis(std::int64_t{100}, std::int64_t{700}, 1.0f), 110);
    // Across the 0/360 seam the short way round: 350 towards 10 is +20 degrees.
    EXPECT_NEAR(Lerp::LerpDisAngle(350.0f, 10.0f, 60.0f), 370.0f, 1e-3f);
    // The result is not brought back into 0 to 360.
    EXPECT_NEAR(Lerp::LerpDisAngle(10.0f, 350.0f, 60.0f), -10.0f, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
