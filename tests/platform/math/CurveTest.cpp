/*
 * Checks Curve evaluation against values worked out by hand: cubic Hermite segments between keys,
 * and constant values before the first key and after the last. Keyframes are written as time,
 * value, arriving slope, leaving slope. The remaining tests cover the ready-made curves, the
 * ordering of keys and keys that share a time.
 */
#include "platform/math/Curve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Two keys with unequal tangents: (1, 2) leaving with slope 3, (3, 6) arriving with slope -1.
Curve TwoKeys() { return Curve({Keyframe{1, 2, 100, 3}, Keyframe{3, 6, -1, 100}}); }

TEST(CurveTest, HermiteBetweenTwoKeysMatchesHandValues) {
    const Curve curve = TwoKeys();
    // s = 0.5: 0.5*2 + 0.125*2*3 + 0.5*6 - 0.125*2*(-1) = 5.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 5.0f);
    // s = 0.25: 0.84375*2 + 0.140625*2*3 + 0.15625*6 - 0.046875*2*(-1) = 3.5625.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3.5625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 6.0f);
}

TEST(CurveTest, SlopesAtTheKeysAreTheirTangents) {
    const Curve curve({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, -3, 4}, Keyframe{2, 0, 0.5f, 0}});
    // One-sided differences over h see the slope on just one side of a key. The middle key needs
    // this, as it arrives with slope -3 and leaves with 4.
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 2.0f, 0.01f);
    EXPECT_NEAR((curve.Evaluate(1) - curve.Evaluate(1 - h)) / h, -3.0f, 0.02f);
    EXPECT_NEAR((curve.Evaluate(1 + h) - curve.Evaluate(1)) / h, 4.0f, 0.02f);
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - h)) / h, 0.5f, 0.01f);
}

TEST(CurveTest, OuterTangentsDoNotReachIntoTheSegment) {
    // Differs from TwoKeys() only in the slope arriving at the first key and the slope leaving the
    // last, which lie outside the segment.
    Curve changed({Keyframe{1, 2, -50, 3}, Keyframe{3, 6, -1, 50}});
    EXPECT_FLOAT_EQ(changed.Evaluate(2.0f), TwoKeys().Evaluate(2.0f));
}

TEST(CurveTest, ValuesAreHeldOutsideTheKeys) {
    const Curve curve = TwoKeys();
    for (const float t : {-100.0f, 0.0f, 0.999f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 2.0f) << t;
    for (const float t : {3.001f, 4.0f, 1e6f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 6.0f) << t;
}

TEST(CurveTest, SingleKeyIsConstantAndNoKeysIsZero) {
    const Curve single({Keyframe{5, 7, 10, 10}});
    for (const float t : {-1.0f, 5.0f, 9.0f}) EXPECT_FLOAT_EQ(single.Evaluate(t), 7.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Curve::Constant(0.25f).Evaluate(-8.0f), 0.25f);
    EXPECT_FLOAT_EQ(Curve::Constant(0.25f).Evaluate(8.0f), 0.25f);
}

TEST(CurveTest, LinearIsStraightAndEaseInOutIsFlatAtTheEnds) {
    // The slope is 10 / 2 = 5, so time 0.5 gives 2.5 and time 1.5 gives 7.5.
    const Curve line = Curve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 7.5f);
    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    // With s = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² - 2s³
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Equal times leave no span to slope over, so a single key with the second value, 4, is kept.
    EXPECT_EQ(Curve::Linear(1, 3, 1, 4).keys().size(), 1u);
    EXPECT_FLOAT_EQ(Curve::Linear(1, 3, 1, 4).Evaluate(0), 4.0f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
    Curve curve({Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}});
    curve.AddKey(Keyframe{1, 10, 0, 0});
    curve.AddKey(Keyframe{-1, -10, 0, 0});
    ASSERT_EQ(curve.keys().size(), 4u);
    for (std::size_t i = 0; i < curve.keys().size(); ++i) {
        // The sorted times are -1, 0, 1 and 2, each one less than its index.
        EXPECT_FLOAT_EQ(curve.keys()[i].time, static_cast<float>(i) - 1.0f);
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), -10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10.0f);
}

TEST(CurveTest, KeysSharingATimeMakeAStep) {
    const Curve step({Keyframe{0, 0, 0, 0}, Keyframe{1, 5, 0, 0}, Keyframe{1, 10, 0, 0}, Keyframe{2, 10, 0, 0}});
    EXPECT_NEAR(step.Evaluate(0.999f), 5.0f, 1e-3f);
    // At the shared time the key listed later wins: the curve nears 5 from the left and is 10 from
    // time 1 on. Keys with equal times therefore have to keep their given order.
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 10.0f);
}

}  // namespace
}  // namespace platform
