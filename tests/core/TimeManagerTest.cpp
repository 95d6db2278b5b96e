/*
 * Checks bullet time, a spell of slow motion in which TimeManager drives the world's time scale
 * along a curve and weights a post-processing volume by how slow things are. The fixture's curve
 * rises in a straight line from 0.2 to 1 over a one-second interval. The tests start it, step
 * frames and compare the scale with the curve.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/PostProcessVolume.h"

namespace gyre::testing {
namespace {

class TimeManagerTest : public TestWorld {
protected:
    TimeManagerTest() {
        slow = &world.CreateObject("Time Manager").Add<TimeManager>();
        slow->bulletTimeCurve = platform::Curve::Linear(0, 0.2f, 1, 1);
        slow->bulletTimeInterval = 1;
        volume = &world.CreateObject("Grade").Add<platform::PostProcessVolume>();
        volume->weight = 0;
        slow->ppvBulletTime = volume;
    }
    TimeManager* slow = nullptr;
    platform::PostProcessVolume* volume = nullptr;
};

TEST_F(TimeManagerTest, FollowsTheCurveForOneRealSecondAndEndsAtExactlyOne) {
    EXPECT_EQ(TimeManager::instance.get(), slow);
    slow->StartBulletTime();
    Frames(1);
    // One frame of 1/60 s gives 0.2 + 0.8/60, about 0.213. Progress counts real time; counted in
    // slowed time it would lag behind these values.
    EXPECT_NEAR(world.time().timeScale(), 0.2f + 0.8f / 60, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(slow->TimeScale(), 0.2f + 0.8f * (31.0f / 60), 1e-3f);
    EXPECT_NEAR(volume->weight, 1 - slow->TimeScale(), 1e-6f);
    // Game time runs slow meanwhile.
    const double before = world.time().time();
    Frames(1);
    EXPECT_LT(world.time().time() - before, 1.0 / 60);
    // 32 frames have run, so 30 more pass the 60 of the interval. The scale must then be exactly
    // 1, or the game would stay slightly slow.
    Seconds(0.5f);
    EXPECT_FALSE(slow->inBulletTime);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(slow->TimeScale(), 1.0f);
    EXPECT_EQ(volume->weight, 0.0f);
}

TEST_F(TimeManagerTest, BulletTimeOverridesAPause) {
    slow->StartBulletTime();
    Frames(1);
    world.time().timeScale(0);
    // The curve is written again in this frame, so the zero gives way to 0.2 + 0.8 * 2/60, about
    // 0.227.
    Frames(1);
    EXPECT_GT(world.time().timeScale(), 0.2f);
}

TEST_F(TimeManagerTest, WithoutAVolumeOnlyTheTimeScaleChanges) {
    slow->ppvBulletTime.reset();
    slow->StartBulletTime();
    Seconds(0.25f);
    EXPECT_LT(world.time().timeScale(), 1.0f);
    Seconds(1);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace gyre::testing
