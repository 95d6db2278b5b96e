#include "widgets/UIHealthBar.h"

#include <gtest/gtest.h>

#include "HudTest.h"
#include "widgets/UIHealthBarArea.h"

namespace gyre::testing {
namespace {

class UIHealthBarTest : public HudTest {
protected:
    UIHealthBar& Bar() {
        UIHealthBarArea& area = Place<UIHealthBarArea>("UI Health Bar Area");
        platform::SceneObject& target = world.CreateObject("Tank");
        UIHealthBar* bar = area.AddHealthBar(target.transform(), {0, 2, 0});
        EXPECT_NE(bar, nullptr);
        bar->Value(1);  // the target's first write of its hit points
        Frame();
        return *bar;
    }
    // The marker's scale right after a write: its pulse jumps to the out scale first.
    static float MarkerScale(UIHealthBar& bar) { return bar.marker->transform().localScale().x; }
    static float Shown(UIHealthBar& bar) { return bar.Get<TweenAlpha>()->curValue; }
};

TEST_F(UIHealthBarTest, OnlyALowerValuePulsesTheMarker) {
    struct Case {
        float from, to;
        bool pulses;
        float stored;
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, 1.0f}, {0.5f, 0.8f, false, 0.8f}, {0.5f, 0.5f, false, 0.5f},
        {0.8f, 0.3f, true, 0.3f},  {0.2f, -0.5f, true, 0.0f}, {0.6f, 1.7f, false, 1.0f},
    };
    UIHealthBar& bar = Bar();
    for (const Case& c : cases) {
        bar.Value(c.from);
        Seconds(0.6f);  // any pulse has settled
        const float rest = MarkerScale(bar);
        bar.Value(c.to);
        EXPECT_EQ(MarkerScale(bar) != rest, c.pulses) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(bar.Value(), c.stored);
        EXPECT_FLOAT_EQ(bar.Slider()->Value(), c.stored);
    }
}

// Damaged every second with showTime 2, the bar never fades; after the last damage it fades once
// more than two seconds have passed.
TEST_F(UIHealthBarTest, ABarShownAgainBeforeItsShowTimeStaysAndFadesAfterTheLastShowing) {
    UIHealthBar& bar = Bar();
    ASSERT_FLOAT_EQ(bar.showTime, 2);
    EXPECT_NEAR(Shown(bar), 0, 1e-4f) << "hidden until the first damage";
    float value = 1;
    for (int second = 0; second < 6; ++second) {
        value -= 0.1f;
        bar.Width(260);
        bar.IsShowed(true);
        bar.Value(value);
        Seconds(1.0f);
        EXPECT_TRUE(bar.IsShowed()) << "second " << second;
        EXPECT_NEAR(Shown(bar), 1, 1e-4f);
    }
    Seconds(0.9f);  // 1.9 s since the last damage
    EXPECT_TRUE(bar.IsShowed());
    Seconds(0.2f);
    EXPECT_FALSE(bar.IsShowed());
    Seconds(0.5f);
    EXPECT_NEAR(Shown(bar), 0, 1e-4f);
}

TEST_F(UIHealthBarTest, WidthSetsTheRectangleAtTheFixedHeight) {
    UIHealthBar& bar = Bar();
    bar.Width(180);
    Frame();
    const platform::Vec2 size = bar.Get<platform::ui::RectTransform>()->size();
    EXPECT_FLOAT_EQ(size.x, 180);
    EXPECT_FLOAT_EQ(size.y, 35);
}

// The bar rides over its target at the offset, wherever the target goes.
TEST_F(UIHealthBarTest, ABarFollowsItsTargetOnScreen) {
    UIHealthBarArea& area = Place<UIHealthBarArea>("UI Health Bar Area");
    platform::SceneObject& target = world.CreateObject("Jeep");
    UIHealthBar* bar = area.AddHealthBar(target.transform(), {0, 1.5f, 0});
    ASSERT_NE(bar, nullptr);
    for (const platform::Vec3 at : {platform::Vec3{0, 0, 0}, platform::Vec3{3, -1, 4}, platform::Vec3{-5, 2, 8}}) {
        target.transform().position(at);
        Frame();
        const platform::Vec2 expected = game->WorldToCanvas(at + platform::Vec3{0, 1.5f, 0});
        const platform::Vec2 placed = bar->Get<platform::ui::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(placed.x, expected.x, 0.01f);
        EXPECT_NEAR(placed.y, expected.y, 0.01f);
    }
    world.Destroy(target);
    Frame();
    const platform::Vec2 left = bar->Get<platform::ui::RectTransform>()->anchoredPosition;
    Frames(3);
    EXPECT_EQ(bar->Get<platform::ui::RectTransform>()->anchoredPosition, left) << "a lost target leaves the bar where it was";
}

// The player's own bar is on screen from the start and never fades by itself.
TEST_F(UIHealthBarTest, ThePlayersBarStaysShown) {
    UIHealthBar& hp = Place<UIHealthBar>("UI Player HP");
    Seconds(0.5f);
    hp.Value(0.4f);
    Seconds(5.0f);
    EXPECT_NEAR(Shown(hp), 1, 1e-4f);
    EXPECT_FLOAT_EQ(hp.Slider()->Value(), 0.4f);
}

}  // namespace
}  // namespace gyre::testing
