/*
 * Follows a shot's effect from an enemy target's hit points to the HUD: the health bar over it,
 * the hit marker and the tip that announces its end. The fixture hangs the three areas on the game
 * controller before it creates the target, and the tests then only write hit points and let time
 * pass. Nothing is called on the areas directly, so the target itself has to reach them.
 */
#include "widgets/UIHealthBarArea.h"

#include <gtest/gtest.h>

#include "HudTest.h"
#include "enemies/EnemyTarget.h"
#include "progress/TextUtils.h"
#include "screens/UIPopTip.h"
#include "screens/UIPopTipItem.h"
#include "widgets/UIHitMarkerArea.h"

namespace gyre::testing {
namespace {

// The HUD as a vehicle under fire raises it: the controller's areas from the shipped templates,
// and a target whose hit points the shots lower.
class HudUnderFireTest : public HudTest {
protected:
    HudUnderFireTest() {
        game->areaHealthBar = &Place<UIHealthBarArea>("UI Health Bar Area");
        game->areaHitMarker = &Place<UIHitMarkerArea>("UI Hit Marker Area");
        game->popTipGeneral = &Place<UIPopTip>("UI Pop Tip");
        platform::SceneObject& jeep = world.CreateObject("Jeep");
        jeep.transform().position({2, 0, 6});
        target = &jeep.Add<EnemyTarget>();
        target->maxHp = 100;
        target->hpOffset = {0, 2, 0};
        target->hpWidth = 240;
        target->countedAsLevelTarget = false;
        // The marker area shows nothing within its minimum interval after creation, so a hit
        // straight away would leave no marker.
        Seconds(0.5f);
    }
    // Passing true includes inactive objects, so the bar is found even while it is hidden. The
    // result is dereferenced unchecked and needs a bar to exist already.
    UIHealthBar& Bar() { return *game->areaHealthBar->GetInChildren<UIHealthBar>(true); }
    float Shown() { return Bar().Get<TweenAlpha>()->curValue; }
    int MarkersOnScreen() { return static_cast<int>(game->areaHitMarker->GetAllInChildren<UIHitMarker>().size()); }

    EnemyTarget* target = nullptr;
};

TEST_F(HudUnderFireTest, AHitShowsTheBarOverTheTargetAndAMarker) {
    EXPECT_NEAR(Shown(), 0, 1e-4f) << "an intact target shows no bar";
    EXPECT_FLOAT_EQ(Bar().Value(), 1);
    // 100 - 30 leaves 70 of 100 hit points, hence the bar value of 0.7 below.
    target->HP(target->HP() - 30);
    Seconds(0.25f);
    EXPECT_NEAR(Shown(), 1, 1e-4f);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.7f);
    EXPECT_FLOAT_EQ(Bar().Get<platform::ui::RectTransform>()->size().x, 240);
    // The target's position (2, 0, 6) plus its hpOffset (0, 2, 0).
    const platform::Vec2 over = game->WorldToCanvas({2, 2, 6});
    EXPECT_NEAR(Bar().Get<platform::ui::RectTransform>()->anchoredPosition.x, over.x, 0.5f);
    EXPECT_NEAR(Bar().Get<platform::ui::RectTransform>()->anchoredPosition.y, over.y, 0.5f);
    EXPECT_EQ(MarkersOnScreen(), 1);
    Seconds(1.5f);
    EXPECT_NEAR(Shown(), 1, 1e-4f) << "still up 1.75 s after the hit";
    Seconds(1.0f);
    EXPECT_NEAR(Shown(), 0, 1e-4f) << "faded once two seconds had passed";
}

// Destroyed, the target's bar goes and its end is announced in the tip stack.
TEST_F(HudUnderFireTest, TheDestructionHidesTheBarAndPostsATip) {
    target->HP(40);
    Seconds(0.3f);
    // From 40 to -20 the hit points pass zero without landing on it, and that must still count as
    // one destruction with one tip.
    target->HP(-20);
    Seconds(0.5f);
    EXPECT_NEAR(Shown(), 0, 0.05f);
    ASSERT_EQ(game->popTipGeneral->activeItems.size(), 1u);
    EXPECT_EQ(game->popTipGeneral->activeItems.front()->text->Value(), TextUtils::Loc("vehicle_destroyed"));
}

}  // namespace
}  // namespace gyre::testing
