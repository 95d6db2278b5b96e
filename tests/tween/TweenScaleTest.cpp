#include "tween/TweenScale.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

class TweenScaleTest : public TestWorld {};

// The scale takes its start state as soon as it is created, before any frame runs.
TEST_F(TweenScaleTest, TakesItsStartStateAtCreation) {
    platform::SceneObject& o = world.CreateObject("Popup");
    auto& tween = o.Add<TweenScale>();
    EXPECT_EQ(o.transform().localScale(), (platform::Vec3{0, 0, 0}));
    EXPECT_FALSE(tween.State());
}

TEST_F(TweenScaleTest, UndrivenAxesAndRelativeOffsets) {
    platform::SceneObject& o = world.CreateObject("Coin");
    o.transform().localScale({2, 2, 2});
    o.SetActive(false);
    auto& tween = o.Add<TweenScale>();
    tween.relative = true;
    tween.z = false;
    tween.valueIn = {1, 0.5f, 9};
    tween.valueOut = {0, 0, 0};
    tween.startState = true;
    o.SetActive(true);
    EXPECT_EQ(o.transform().localScale(), (platform::Vec3{3, 2.5f, 2}));
    EXPECT_EQ(tween.OriginScale(), (platform::Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace gyre::testing
