/*
 * Checks a bonus box inside a stepped level: its indicator keeps facing away from the moving
 * aircraft, and destroying the box starts exactly one sound. The fixture builds the crate by hand
 * and hands it the indicator and the sound name before the tests step any frame.
 */
#include "combat/destructibles/BonusBox.h"

#include <gtest/gtest.h>

#include "enemies/LevelScene.h"

namespace gyre::testing {
namespace {

class BonusBoxTest : public LevelScene {
protected:
    BonusBoxTest() {
        Level({0, 20, 40}, 0.5f);
        platform::SceneObject& crate = world.CreateObject("Crate");
        crate.transform().position({6, 0, -3});
        box = &crate.Add<BonusBox>();
        platform::SceneObject& arrow = world.CreateObject("Indicator", &crate.transform());
        arrow.transform().localPosition({0, 2, 0});
        box->indicator = arrow;
        box->audioDestroyed.name = "Audio Building Crumble";
    }
    BonusBox* box = nullptr;
};

TEST_F(BonusBoxTest, TheIndicatorLooksAwayFromTheAircraftEveryFrame) {
    for (int i = 0; i < 3; ++i) {
        Seconds(1);  // the aircraft moves on its circle
        const platform::Vec3 away = glm::normalize(box->transform().position() - Aircraft().position());
        const platform::Transform& arrow = box->indicator->transform();
        // For two unit vectors a dot product above 0.9999 allows about 0.8 degrees between them.
        EXPECT_GT(glm::dot(arrow.forward(), away), 0.9999f) << "after " << i + 1 << " s";
        EXPECT_NEAR(arrow.right().y, 0, 1e-5);  // world up stays up
    }
}

TEST_F(BonusBoxTest, DestroyPlaysItsSound) {
    Frames(1);
    // The level may have sounds of its own, so the test compares a difference.
    const int before = SoundsPlaying();
    box->Destroy();
    EXPECT_EQ(SoundsPlaying(), before + 1);
}

}  // namespace
}  // namespace gyre::testing
