#include "tween/TweenAlpha.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

class TweenAlphaTest : public TestWorld {};

// A group alpha takes the value alone; without one, image and sprite both take it.
TEST_F(TweenAlphaTest, WritesTheGroupAlphaElseTheImageAndSpriteAlpha) {
    platform::SceneObject& grouped = world.CreateObject("Grouped");
    auto& group = grouped.Add<platform::ui::CanvasGroup>();
    auto& groupedImage = grouped.Add<platform::ui::Image>();
    auto& a = grouped.Add<TweenAlpha>();
    a.SetValue(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    EXPECT_FLOAT_EQ(groupedImage.color.a, 1);

    platform::SceneObject& plain = world.CreateObject("Plain");
    auto& image = plain.Add<platform::ui::Image>();
    auto& sprite = plain.Add<platform::SpriteRenderer>();
    auto& b = plain.Add<TweenAlpha>();
    b.SetValue(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
    EXPECT_FLOAT_EQ(b.curValue, 0.25f);
}

// activeWhenIn brings a hidden object back only for a change to in; disactiveWhenOut hides it
// once the out animation is done.
TEST_F(TweenAlphaTest, ActivatesOnAChangeToInAndDeactivatesWhenOut) {
    platform::SceneObject& o = world.CreateObject("Badge");
    o.Add<platform::ui::CanvasGroup>();
    auto& alpha = o.Add<TweenAlpha>();
    alpha.activeWhenIn = true;
    alpha.disactiveWhenOut = true;
    Frames(1);
    alpha.Out();
    Seconds(1.1f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(alpha.State());
    alpha.In();
    EXPECT_TRUE(o.activeSelf());
    Seconds(1.1f);
    EXPECT_TRUE(alpha.State());
}

TEST_F(TweenAlphaTest, SwitchGoesToTheOtherState) {
    platform::SceneObject& o = world.CreateObject("Label");
    auto& group = o.Add<platform::ui::CanvasGroup>();
    auto& alpha = o.Add<TweenAlpha>();
    Frames(1);
    alpha.Switch();
    EXPECT_FALSE(alpha.State());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    alpha.Switch();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace gyre::testing
