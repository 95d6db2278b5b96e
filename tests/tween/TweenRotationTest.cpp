#include "tween/TweenRotation.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/math/Rotation.h"

namespace gyre::testing {
namespace {

class TweenRotationTest : public TestWorld {};

// Only y turns; x and z keep the Euler angles the rotation had.
TEST_F(TweenRotationTest, UndrivenAxesKeepTheCurrentAngles) {
    platform::SceneObject& o = world.CreateObject("Radar");
    o.transform().localRotation(platform::Euler(20, 0, 30));
    o.SetActive(false);
    auto& tween = o.Add<TweenRotation>();
    tween.x = tween.z = false;
    tween.valueIn = {0, 90, 0};
    tween.valueOut = {0, 10, 0};
    o.SetActive(true);
    Frames(1);
    const platform::Vec3 angles = platform::EulerAngles(o.transform().localRotation());
    EXPECT_NEAR(angles.x, 20, 0.01f);
    EXPECT_NEAR(angles.y, 90, 0.01f);
    EXPECT_NEAR(angles.z, 30, 0.01f);
}

// No activation, deletion or deactivation: the completions only raise their events.
TEST_F(TweenRotationTest, CompletionsOnlyRaiseTheirEvents) {
    platform::SceneObject& o = world.CreateObject("Fan");
    auto& tween = o.Add<TweenRotation>();
    tween.activeWhenIn = tween.destroyWhenOut = tween.disactiveWhenOut = true;
    int outs = 0;
    tween.onOutComplete.AddListener([&] { ++outs; });
    Frames(1);
    tween.Out();
    Seconds(1.1f);
    EXPECT_EQ(outs, 1);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(o.IsDestroying());
}

}  // namespace
}  // namespace gyre::testing
