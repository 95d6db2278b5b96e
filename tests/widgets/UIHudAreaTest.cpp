/*
 * Checks the score items that pop up on the HUD: their text, place and sound, how long they stay
 * and that finished ones are used again. The tests add points to a UIHudArea at a world position
 * and look at the active items beneath it. An item plays through its list of steps and then goes
 * inactive, which is why an empty list from Shown can mean either that nothing was made or that it
 * is over.
 */
#include "widgets/UIHudArea.h"

#include <gtest/gtest.h>

#include "HudTest.h"

namespace gyre::testing {
namespace {

class UIHudAreaTest : public HudTest {
protected:
    std::vector<UIHudItem*> Shown(UIHudArea& area) { return area.GetAllInChildren<UIHudItem>(); }
};

TEST_F(UIHudAreaTest, PointsShowAPlusAndTheNumberWhereTheyWereScored) {
    UIHudArea& area = Place<UIHudArea>("UI Hud Area");
    const platform::Vec3 at = WorldAt({-240, 130}, 10);
    area.Add(25, {at.x, at.y}, UIHudArea::Type::AddPoint);
    ASSERT_EQ(Shown(area).size(), 1u);
    UIHudItem& item = *Shown(area).front();
    EXPECT_EQ(item.text->Value(), "+ 25");
    EXPECT_EQ(item.Point(), 25);
    const platform::Vec2 placed = item.Get<platform::ui::RectTransform>()->anchoredPosition;
    // Add is given x and y alone, so the expected place is worked out at depth 0 and not at the
    // depth of 10 the point was taken from.
    const platform::Vec2 expected = game->WorldToCanvas({at.x, at.y, 0});
    EXPECT_NEAR(placed.x, expected.x, 0.5f);
    EXPECT_NEAR(placed.y, expected.y, 0.5f);
    EXPECT_EQ(Playing(), 1) << "its sound";
}

TEST_F(UIHudAreaTest, AKindNoEntryListsShowsNothing) {
    UIHudArea& area = Place<UIHudArea>("UI Hud Area");
    area.prefabInfos.clear();
    area.Add(10, {0, 0}, UIHudArea::Type::AddPoint);
    EXPECT_TRUE(Shown(area).empty());
    area.prefabInfos.push_back({UIHudArea::Type::AddPoint, {}});
    area.Add(10, {0, 0}, UIHudArea::Type::AddPoint);
    EXPECT_TRUE(Shown(area).empty()) << "an entry without a template shows nothing either";
}

// An item lives for the sum of the times of all its steps but the last, in real time: a pause
// does not hold it.
TEST_F(UIHudAreaTest, AnItemLivesForItsStepsAndIsThenPutAway) {
    UIHudArea& area = Place<UIHudArea>("UI Hud Area");
    // With game time stopped, the item can only move on if it runs on real time.
    world.time().timeScale(0);
    area.Add(5, {0, 0}, UIHudArea::Type::AddPoint);
    ASSERT_EQ(Shown(area).size(), 1u);
    UIHudItem& item = *Shown(area).front();
    float life = 0;
    // The last step's time is left out. Writing i + 1 < size keeps an empty list from wrapping
    // around, as size() - 1 would on an unsigned zero.
    for (std::size_t i = 0; i + 1 < item.stepInfos.size(); ++i) life += item.stepInfos[i].time;
    ASSERT_GT(life, 0.5f);
    Seconds(life - 0.1f);
    EXPECT_TRUE(item.Playing());
    // A tenth of a second before the end the item is near the offset of the last step but one; the
    // tolerance of 30 allows for the way still to go.
    EXPECT_NEAR(item.GetInChildren<TweenPosition>()->curValue.y, item.stepInfos[item.stepInfos.size() - 2].offset.y, 30);
    Seconds(0.15f);
    EXPECT_FALSE(item.Playing());
    EXPECT_TRUE(Shown(area).empty());
    area.Add(7, {0, 0}, UIHudArea::Type::AddPoint);
    ASSERT_EQ(Shown(area).size(), 1u);
    EXPECT_EQ(Shown(area).front(), &item) << "the finished item is used again";
    EXPECT_EQ(item.text->Value(), "+ 7");
    world.time().timeScale(1);
}

TEST_F(UIHudAreaTest, AnItemWithFewerThanTwoStepsGoesAtOnce) {
    UIHudArea& area = Place<UIHudArea>("UI Hud Area");
    area.Add(1, {0, 0}, UIHudArea::Type::AddPoint);
    UIHudItem& item = *Shown(area).front();
    // The first item has to finish before its steps are cut, so that the next Add takes up this
    // same item with one step left. The sum over all steps but the last is then zero.
    Seconds(2.0f);
    item.stepInfos.resize(1);
    area.Add(2, {0, 0}, UIHudArea::Type::AddPoint);
    EXPECT_FALSE(item.Playing());
    EXPECT_TRUE(Shown(area).empty());
}

}  // namespace
}  // namespace gyre::testing
