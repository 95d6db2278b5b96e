/*
 * Checks that a volume's weight blends from a neutral grade to its settings, and that an inactive
 * volume leaves the combined grade neutral.
 */
#include "platform/render/PostProcessVolume.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace platform {
namespace {

class PostProcessVolumeTest : public gyre::testing::TestWorld {};

TEST_F(PostProcessVolumeTest, WeightMovesFromNoChangeToTheSettings) {
    auto& volume = world.CreateObject("Bullet Time").Add<PostProcessVolume>();
    volume.settings = {{0.5f, 1, 1, 1}, 0.0f, 2.0f, 0.8f};
    struct Case {
        float weight, red, saturation, contrast, vignette;
    };
    // At 0.5 each value lies midway: red from 1 to 0.5 gives 0.75, contrast from 1 to 2 gives 1.5.
    // A weight of 3 gives the same as 1, so the blend stops at the settings and does not
    // overshoot.
    for (const Case c : {Case{0, 1, 1, 1, 0}, Case{0.5f, 0.75f, 0.5f, 1.5f, 0.4f}, Case{1, 0.5f, 0, 2, 0.8f},
                         Case{3, 0.5f, 0, 2, 0.8f}}) {
        volume.weight = c.weight;
        const ColorGrade grade = PostProcessVolume::Combined(world);
        EXPECT_FLOAT_EQ(grade.filter.r, c.red) << c.weight;
        EXPECT_FLOAT_EQ(grade.saturation, c.saturation) << c.weight;
        EXPECT_FLOAT_EQ(grade.contrast, c.contrast) << c.weight;
        EXPECT_FLOAT_EQ(grade.vignette, c.vignette) << c.weight;
    }
    volume.object().SetActive(false);
    EXPECT_FLOAT_EQ(PostProcessVolume::Combined(world).saturation, 1) << "an inactive volume does nothing";
}

}  // namespace
}  // namespace platform
