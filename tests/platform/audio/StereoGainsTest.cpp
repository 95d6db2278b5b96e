/*
 * Checks how a volume, a pan, a spatial blend and a placement turn into a left and a right gain.
 * Pan and rolloff are first tested alone through tables of cases, then a positional source
 * combines direction and distance, and at last the blend mixes both kinds of gain. The expected
 * values are worked out by hand, so a change to a formula shows up here as a changed number.
 */
#include "platform/audio/StereoGains.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

using platform::AudioRolloffMode;
using platform::SpatialPlacement;
using platform::StereoGains;

struct PanCase {
    float pan;
    float left;
    float right;
};

class Pan : public ::testing::TestWithParam<PanCase> {};

TEST_P(Pan, BalancesBetweenTheChannels) {
    // A blend of 0 gives the placement no weight, so a default one will do.
    const StereoGains gains = StereoGains::Of(1, GetParam().pan, 0, SpatialPlacement{});
    EXPECT_FLOAT_EQ(gains.left, GetParam().left);
    EXPECT_FLOAT_EQ(gains.right, GetParam().right);
}

// The side panned towards stays at 1 and the other falls by the size of the pan: 0.25 leaves 1 -
// 0.25 = 0.75 on the left. Pans outside -1 to 1 count as the nearest end, so -3 acts as -1 and 7
// as 1.
INSTANTIATE_TEST_SUITE_P(Cases, Pan,
                         ::testing::Values(PanCase{-1, 1, 0}, PanCase{-0.5f, 1, 0.5f}, PanCase{0, 1, 1},
                                           PanCase{0.25f, 0.75f, 1}, PanCase{1, 0, 1}, PanCase{-3, 1, 0},
                                           PanCase{7, 0, 1}));

struct RolloffCase {
    AudioRolloffMode mode;
    float distance;
    float gain;  // min distance 2, max distance 10
};

class Rolloff : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(Rolloff, FadesWithDistance) {
    EXPECT_NEAR(StereoGains::Attenuation(GetParam().distance, 2, 10, GetParam().mode), GetParam().gain, 1e-5f);
}

// Logarithmic gain is min / distance, so 2 / 4 = 0.5, held at 2 / 10 = 0.2 from the max on. Linear
// gain is (max - distance) / (max - min), so (10 - 6) / 8 = 0.5, and reaches 0 at the max. Closer
// than the min, both stay at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rolloff,
    ::testing::Values(RolloffCase{AudioRolloffMode::Logarithmic, 0, 1}, RolloffCase{AudioRolloffMode::Logarithmic, 2, 1},
                      RolloffCase{AudioRolloffMode::Logarithmic, 4, 0.5f},
                      RolloffCase{AudioRolloffMode::Logarithmic, 10, 0.2f},
                      RolloffCase{AudioRolloffMode::Logarithmic, 100, 0.2f},  // no quieter past the max
                      RolloffCase{AudioRolloffMode::Linear, 1, 1}, RolloffCase{AudioRolloffMode::Linear, 6, 0.5f},
                      RolloffCase{AudioRolloffMode::Linear, 10, 0}, RolloffCase{AudioRolloffMode::Linear, 50, 0}));

// The listener at the origin facing +z: its right is +x.
SpatialPlacement At(platform::Vec3 source) {
    SpatialPlacement placement;
    placement.source = source;
    // With a min of 1 and the rolloff mode left at its default, the gains expected below are 1 /
    // distance: the source 2 to the right gets 0.5.
    placement.minDistance = 1;
    placement.maxDistance = 100;
    return placement;
}

TEST(StereoGains, APositionalSourceIsPannedByWhereItLiesAndFadedByItsDistance) {
    const StereoGains right = StereoGains::Of(1, 0, 1, At({2, 0, 0}));
    EXPECT_FLOAT_EQ(right.left, 0);
    EXPECT_FLOAT_EQ(right.right, 0.5f);
    const StereoGains left = StereoGains::Of(1, 0, 1, At({-1, 0, 0}));
    EXPECT_FLOAT_EQ(left.left, 1);
    EXPECT_FLOAT_EQ(left.right, 0);
    // Straight ahead favours neither side, so both channels get volume times attenuation: 0.5 * 1
    // / 4 = 0.125.
    const StereoGains ahead = StereoGains::Of(0.5f, 0, 1, At({0, 0, 4}));
    EXPECT_FLOAT_EQ(ahead.left, 0.125f);
    EXPECT_FLOAT_EQ(ahead.right, 0.125f);
    // On the listener: no direction, full level.
    const StereoGains on = StereoGains::Of(1, 0, 1, At({0, 0, 0}));
    EXPECT_FLOAT_EQ(on.left, 1);
    EXPECT_FLOAT_EQ(on.right, 1);
}

TEST(StereoGains, TheBlendMixesThePlainAndThePositionalGains) {
    // Plain: panned fully left. Positional: right of the listener at full level.
    const StereoGains half = StereoGains::Of(1, -1, 0.5f, At({1, 0, 0}));
    // Plain gains (1, 0) and positional gains (0, 1) at equal weight make 0.5 on each side.
    EXPECT_FLOAT_EQ(half.left, 0.5f);
    EXPECT_FLOAT_EQ(half.right, 0.5f);
    const StereoGains plain = StereoGains::Of(1, -1, 0, At({1, 0, 0}));
    EXPECT_FLOAT_EQ(plain.left, 1);
    EXPECT_FLOAT_EQ(plain.right, 0);
}

}  // namespace
}  // namespace gyre::testing
