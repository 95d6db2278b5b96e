/*
 * Checks frame timing and a seeded random source, each on objects local to the test. The time
 * tests pass measured frame lengths to BeginFrame and read back what scaling, clamping or a fixed
 * step makes of them. The random tests draw many values to check ranges and repeatability.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

TEST(TimeTest, ScaleAndClampShapeTheFrameTime) {
    struct Case {
        double measured;
        float scale;
        float scaled;
        float real;
    };
    const Case cases[] = {
        {0.016, 1.0f, 0.016f, 0.016f},
        {0.016, 0.5f, 0.008f, 0.016f},
        {0.016, 0.0f, 0.0f, 0.016f},
        {2.5, 1.0f, 0.1f, 0.1f},  // a long stall is clamped
        {-1.0, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh Time for each case keeps the frame count at 1, and the scale is set first
        // because BeginFrame applies it.
        Time time;
        time.timeScale(c.scale);
        time.BeginFrame(c.measured);
        EXPECT_FLOAT_EQ(time.deltaTime(), c.scaled) << c.measured << " x" << c.scale;
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), c.real) << c.measured << " x" << c.scale;
        EXPECT_EQ(time.frameCount(), 1u);
    }
}

TEST(TimeTest, FixedFrameTimeIgnoresTheMeasuredTime) {
    Time time;
    time.fixedFrameSeconds(0.02f);
    for (double measured : {0.0, 0.5, 0.001}) time.BeginFrame(measured);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.02f);
    // Three frames of 0.02 s make 0.06 s, whatever was measured.
    EXPECT_NEAR(time.time(), 0.06, 1e-6);
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random random(42);
    std::set<int> ints;
    for (int i = 0; i < 200000; ++i) {
        const int n = random.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        ints.insert(n);
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float v = random.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        // The length goes through a square root, so a point at the very edge may round slightly
        // above 1.
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty integer range gives its start";
}

TEST(RandomTest, TheSameSeedRepeatsARun) {
    Random a(9), b(9);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    b.Seed(10);
    int differ = 0;
    for (int i = 0; i < 100; ++i) differ += a.Range(0, 1000) != b.Range(0, 1000);
    // Unrelated draws from 1000 values agree about once in 1000 pairs, so 90 of 100 leaves wide
    // room for chance.
    EXPECT_GT(differ, 90);
}

}  // namespace
}  // namespace platform
