/*
 * Checks the easing curves in two ways. A table holds the expected value of each curve at a
 * quarter and at half time, and the first test evaluates every row there, at both ends and outside
 * them. The second test needs no table: it compares the curves of one family with each other
 * across the whole run, which catches errors between the sampled points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Ease.h"

namespace platform {
namespace {

// One row of the table. Two points are enough to tell the curves apart, since many in-out curves
// share 0.5 at the middle and differ only at the quarter.
struct EaseCase {
    Ease ease;
    float quarter;  // at t = 0.25
    float half;     // at t = 0.5
};

// Worked by hand from the curve definitions (back overshoot 1.70158, in-out back 1.70158 × 1.525).
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.07612047f, 0.29289322f},      // 1 - cos(pi/8), 1 - cos(pi/4)
    {Ease::OutSine, 0.38268343f, 0.70710678f},     // sin(pi/8), sin(pi/4)
    {Ease::InOutSine, 0.14644661f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055242717f, 0.03125f},       // 2^-7.5, 2^-5
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.03175416f, 0.1339746f},       // 1 - sqrt(15/16), 1 - sqrt(3/4)
    {Ease::OutCirc, 0.66143783f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, -0.06413656f, -0.0876975f},     // dips below 0 before leaving
    {Ease::OutBack, 0.81740969f, 1.0876975f},      // overshoots 1 before settling
    {Ease::InOutBack, -0.09968184f, 0.5f},
    {Ease::InElastic, -0.0055242717f, -0.015625f},
    {Ease::OutElastic, 0.91161165f, 1.015625f},
    {Ease::InOutElastic, 0.01196944f, 0.5f},
    {Ease::InBounce, 0.02734375f, 0.234375f},
    {Ease::OutBounce, 0.47265625f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

TEST(EaseTest, EveryCurveAtItsEndsQuarterAndMiddle) {
    // A curve added to the enum without a row here stops the test instead of going unchecked.
    ASSERT_EQ(kCases.size(), kEaseCount) << "one row per curve";
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(kEaseNames[static_cast<std::size_t>(c.ease)]);
        // The ends are compared exactly, with no tolerance, so that a finished movement rests on
        // its end value.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << "progress before the start clamps";
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << "progress past the end clamps";
    }
}

// Each out curve is its in curve turned half round, and each in-out curve is symmetric about the middle.
TEST(EaseTest, OutMirrorsInAndInOutIsPointSymmetric) {
    // Relies on the order of the enum: Linear is 0, and after it each family takes three places as
    // in, out, in-out. Family 1 is InSine, OutSine and InOutSine, and family 4 starts the next
    // with InQuad.
    for (std::size_t family = 1; family < kEaseCount; family += 3) {
        const Ease in = static_cast<Ease>(family);
        const Ease out = static_cast<Ease>(family + 1);
        const Ease inOut = static_cast<Ease>(family + 2);
        SCOPED_TRACE(kEaseNames[family]);
        for (int step = 1; step < 40; ++step) {
            const float t = step / 40.0f;
            // For the quad family at t = 0.25, the in curve at 0.75 gives 0.5625, and 1 - 0.5625 =
            // 0.4375 is the out curve's value in the table.
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f) << "t = " << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-5f) << "t = " << t;
        }
    }
}

}  // namespace
}  // namespace platform
