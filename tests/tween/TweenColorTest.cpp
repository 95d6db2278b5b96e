/*
 * Checks how a colour tween writes to its object and when it does so. One value reaches the
 * different coloured components together, the two preview calls write a state's colour but leave
 * the state alone, and a tween told to trigger at its start plays from the out colour up to the in
 * colour.
 */
#include "tween/TweenColor.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

using platform::Color;

class TweenColorTest : public TestWorld {};

TEST_F(TweenColorTest, TintsEveryColouredPartOfItsObject) {
    platform::SceneObject& o = world.CreateObject("Lamp");
    auto& text = o.Add<platform::ui::Text>();
    auto& light = o.Add<platform::Light>();
    auto& tween = o.Add<TweenColor>();
    const Color red{1, 0, 0, 1};
    tween.SetValue(red);
    EXPECT_EQ(text.color, red);
    EXPECT_EQ(light.color, red);
}

// SetValueIn and SetValueOut show a state's colour without changing the state.
TEST_F(TweenColorTest, SetValueInAndOutLeaveTheState) {
    platform::SceneObject& o = world.CreateObject("Tag");
    auto& image = o.Add<platform::ui::Image>();
    auto& tween = o.Add<TweenColor>();
    Frames(1);
    ASSERT_TRUE(tween.State());
    tween.SetValueOut();
    EXPECT_EQ(image.color, tween.valueOut);
    EXPECT_TRUE(tween.State());
    tween.SetValueIn();
    EXPECT_EQ(image.color, tween.valueIn);
}

TEST_F(TweenColorTest, TriggerInWhenStartPlaysTheInAnimationFromTheOutColour) {
    platform::SceneObject& o = world.CreateObject("Title");
    auto& image = o.Add<platform::ui::Image>();
    // Keeps the start step from running until the trigger flag and the ease are set.
    o.SetActive(false);
    auto& tween = o.Add<TweenColor>();
    tween.triggerInWhenStart = true;
    tween.easeIn = platform::Ease::Linear;
    o.SetActive(true);
    Frames(1);
    EXPECT_TRUE(tween.State());
    // After one frame a linear rise has barely left the out colour; a jump straight to the in
    // colour would already read 1.
    EXPECT_LT(image.color.r, 0.6f) << "restarted from grey";
    Seconds(1.1f);
    EXPECT_EQ(image.color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace gyre::testing
