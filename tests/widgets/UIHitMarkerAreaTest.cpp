#include "widgets/UIHitMarkerArea.h"

#include <gtest/gtest.h>

#include "HudTest.h"

namespace gyre::testing {
namespace {

class UIHitMarkerAreaTest : public HudTest {
protected:
    std::vector<UIHitMarker*> Markers(UIHitMarkerArea& area, bool activeOnly) {
        return area.GetAllInChildren<UIHitMarker>(!activeOnly);
    }
};

TEST_F(UIHitMarkerAreaTest, MarkersAreThrottledByTheLeastInterval) {
    UIHitMarkerArea& area = Place<UIHitMarkerArea>("UI Hit Marker Area");
    area.minInterval = 0.25f;
    area.Add(WorldAt({0, 0}));
    EXPECT_TRUE(Markers(area, false).empty()) << "none within minInterval of the area's creation";
    Seconds(0.3f);
    area.Add(WorldAt({100, 50}));
    Seconds(0.1f);
    area.Add(WorldAt({-200, 0}));  // too soon after the one before
    EXPECT_EQ(Markers(area, true).size(), 1u);
    Seconds(0.2f);
    area.Add(WorldAt({-200, 0}));
    EXPECT_EQ(Markers(area, true).size(), 2u);
}

// The marker lands on the hit point and its corners fly apart from it, then it fades and goes.
TEST_F(UIHitMarkerAreaTest, AMarkerOpensAtTheHitPointAndGoes) {
    UIHitMarkerArea& area = Place<UIHitMarkerArea>("UI Hit Marker Area");
    Seconds(0.5f);
    area.Add(WorldAt({300, -120}));
    ASSERT_EQ(Markers(area, true).size(), 1u);
    UIHitMarker& marker = *Markers(area, true).front();
    const platform::Vec2 at = marker.Get<platform::ui::RectTransform>()->anchoredPosition;
    EXPECT_NEAR(at.x, 300, 0.5f);
    EXPECT_NEAR(at.y, -120, 0.5f);
    const float startSpread = marker.tr->curValue.x - marker.tl->curValue.x;
    Seconds(0.2f);
    const float spread = marker.tr->curValue.x - marker.tl->curValue.x;
    EXPECT_GT(spread, startSpread);
    EXPECT_GT(marker.tr->curValue.y, 0);
    EXPECT_LT(marker.bl->curValue.y, 0);
    Seconds(1.0f);
    EXPECT_TRUE(Markers(area, true).empty()) << "gone once its fade is over";
}

// A marker whose fade is over is used again; the area makes no more than were on screen at once.
TEST_F(UIHitMarkerAreaTest, FinishedMarkersAreUsedAgain) {
    UIHitMarkerArea& area = Place<UIHitMarkerArea>("UI Hit Marker Area");
    area.minInterval = 0.1f;
    Seconds(0.2f);
    for (int i = 0; i < 20; ++i) {
        area.Add(WorldAt({static_cast<float>(i * 10), 0}));
        Seconds(0.15f);
    }
    const std::size_t made = Markers(area, false).size();
    EXPECT_GE(made, 2u);
    EXPECT_LE(made, 6u);
}

}  // namespace
}  // namespace gyre::testing
