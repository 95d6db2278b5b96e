/*
 * Checks random draws from a range, conversions between values, percentages and angles, and
 * setters that change a vector in place.
 */
#include "progress/VectorUtils.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using VectorUtilsTest = TestWorld;

TEST_F(VectorUtilsTest, RandomDrawsBetweenTheEndsInEitherOrder) {
    EXPECT_EQ(VectorUtils::Random(Vec2(2, 2)), 2.0f);
    // Both start outside the range on the far side, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 1000; ++i) {
        const float v = VectorUtils::Random(Vec2(5, 1));
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 5.0f);
    // Each end band is 0.1 of a width of 4. With even draws, 1000 tries miss one with a chance of
    // about 0.975^1000, or 1 in 10^11.
    EXPECT_LT(lowest, 1.1f);
    EXPECT_GT(highest, 4.9f);
    const float fromRange = VectorUtils::Random(platform::Range{-3, -1});
    EXPECT_GE(fromRange, -3.0f);
    EXPECT_LE(fromRange, -1.0f);
}

TEST_F(VectorUtilsTest, PercentsAndAngles) {
    EXPECT_FLOAT_EQ(VectorUtils::PercentOf(Vec2(10, 20), 15), 0.5f);
    // (25 - 10) / (20 - 10) is 1.5: values beyond the end are not clamped to 1.
    EXPECT_FLOAT_EQ(VectorUtils::PercentOf(Vec2(10, 20), 25), 1.5f);
    EXPECT_FLOAT_EQ(VectorUtils::PercentBy(Vec2(10, 20), 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(VectorUtils::GetDeg(Vec2(0, 2)), 90.0f);
    EXPECT_FLOAT_EQ(VectorUtils::GetDeg(Vec2(-1, 0)), 180.0f);
    EXPECT_FLOAT_EQ(VectorUtils::GetRad(Vec2(1, 1)), platform::kPi / 4);
}

TEST_F(VectorUtilsTest, SettersChangeTheCallersVector) {
    struct Case {
        const char* what;
        Vec2 start;
        void (*apply)(Vec2&);
        Vec2 expected;
    };
    // {3, 4} has length 5, so SetMag to 10 doubles it and ClampMag to 2.5 halves it. SetRadMag
    // replaces both angle and length, so its start does not matter.
    const Case cases[] = {
        {"SetMag keeps the direction", {3, 4}, [](Vec2& v) { VectorUtils::SetMag(v, 10); }, {6, 8}},
        {"ClampMag shortens", {3, 4}, [](Vec2& v) { VectorUtils::ClampMag(v, 2.5f); }, {1.5f, 2}},
        {"ClampMag leaves short ones", {3, 4}, [](Vec2& v) { VectorUtils::ClampMag(v, 7); }, {3, 4}},
        {"SetRad keeps the length", {0, 2}, [](Vec2& v) { VectorUtils::SetRad(v, 0); }, {2, 0}},
        {"SetDeg", {2, 0}, [](Vec2& v) { VectorUtils::SetDeg(v, 90); }, {0, 2}},
        {"SetRadMag", {9, 9}, [](Vec2& v) { VectorUtils::SetRadMag(v, platform::kPi, 3); }, {-3, 0}},
    };
    for (const Case& c : cases) {
        Vec2 v = c.start;
        c.apply(v);
        // The sine and cosine of a float angle are rarely exact, so a small tolerance is needed.
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace gyre::testing
