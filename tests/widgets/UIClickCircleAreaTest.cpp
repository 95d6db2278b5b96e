#include "widgets/UIClickCircleArea.h"

#include <gtest/gtest.h>

#include "HudTest.h"
#include "widgets/UIButton.h"

namespace gyre::testing {
namespace {

class UIClickCircleAreaTest : public HudTest {};

// Each press puts the ring at the finger, replays it and taps the haptics; the firing surface on
// the same object hears the same press.
TEST_F(UIClickCircleAreaTest, EachPressPutsTheRingUnderTheFinger) {
    UIClickCircleArea& area = Place<UIClickCircleArea>("UI Click Circle Area");
    int fires = 0;
    UIButton& fire = area.object().Add<UIButton>();
    fire.PointerDown.AddListener([&] { ++fires; });
    Frame();
    UIClickCircle& ring = *area.clickCircle.get();
    struct Case {
        platform::Vec2 screen;  // pixels, origin top left
        platform::Vec2 local;   // the area's middle is the origin, y up
    };
    const Case cases[] = {{{960, 540}, {0, 0}}, {{100, 100}, {-860, 440}}, {{1800, 1000}, {840, -460}}};
    int presses = 0;
    for (const Case& c : cases) {
        platform::Haptics::ClearRecorded();
        Tap(c.screen);
        ++presses;
        const platform::Vec2 at = ring.Get<platform::ui::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, c.local.x, 0.5f);
        EXPECT_NEAR(at.y, c.local.y, 0.5f);
        EXPECT_EQ(platform::Haptics::Recorded(), std::vector<platform::HapticType>{platform::HapticType::LightImpact});
        EXPECT_GT(ring.tweenAlpha->curValue, 0.5f) << "the ring shows";
        EXPECT_EQ(fires, presses);
    }
    Seconds(1.0f);
    EXPECT_NEAR(ring.tweenAlpha->curValue, 0, 1e-4f) << "and fades after each press";
}

// A press replays the ring from its start even while the last one still plays.
TEST_F(UIClickCircleAreaTest, APressDuringThePopRestartsIt) {
    UIClickCircleArea& area = Place<UIClickCircleArea>("UI Click Circle Area");
    Frame();
    UIClickCircle& ring = *area.clickCircle.get();
    Tap({500, 500});
    Seconds(0.2f);
    const float grown = ring.transform().localScale().x;
    Frame(platform::InputEvent::PointerMove({600, 500}), platform::InputEvent::PointerDown({600, 500}));
    EXPECT_LT(ring.transform().localScale().x, grown);
    EXPECT_NEAR(ring.transform().localScale().x, ring.tweenScale->valueOut.x, 0.1f);
}

}  // namespace
}  // namespace gyre::testing
