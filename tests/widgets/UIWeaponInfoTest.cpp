/*
 * Checks the weapon slot of the HUD: picture, name, stars, background, reload fill and the tint
 * for empty ammunition. The fixture places one slot and runs a frame, and the tests then set a
 * property and read back the parts it should change. Where a property should alter the drawing, or
 * leave it alone, the overlay's vertices are built before and after and compared. Tweened changes
 * need time to pass before they are read.
 */
#include "widgets/UIWeaponInfo.h"

#include <gtest/gtest.h>

#include "HudTest.h"
#include "platform/render/UiOverlay.h"
#include "progress/TextUtils.h"

namespace gyre::testing {
namespace {

class UIWeaponInfoTest : public HudTest {
protected:
    UIWeaponInfoTest() : slot(Place<UIWeaponInfo>("UI Weapon Info")) { Frame(); }

    static WeaponData Weapon(const std::string& name, int stars) {
        WeaponData w;
        w.name = name;
        w.imageSprite = "Icon Weapon " + name;
        w.starLevel = stars;
        return w;
    }
    int StarsShown() {
        // Reads each star's own active flag, so a hidden parent would not change the count.
        int shown = 0;
        for (const auto& star : slot.weaponStars->stars) shown += star->activeSelf() ? 1 : 0;
        return shown;
    }
    std::vector<platform::UiVertex> Drawn() {
        return world.Service<platform::UiOverlay>().Build({1920, 1080}).screen().vertices;
    }

    UIWeaponInfo& slot;
};

TEST_F(UIWeaponInfoTest, StarsFollowTheWeaponsStarLevel) {
    ASSERT_EQ(slot.weaponStars->stars.size(), 5u);
    EXPECT_EQ(StarsShown(), 0) << "all hidden when made";
    struct Case {
        int starLevel;
        int shown;
    };
    // Levels beyond the five stars are clamped for display only: 9 lights 5 and -2 lights none,
    // while StarCount still returns 9 and -2.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{5, 5}, Case{9, 5}, Case{1, 1}, Case{-2, 0}}) {
        const WeaponData w = Weapon("Laser", c.starLevel);
        slot.Weapon(&w);
        EXPECT_EQ(StarsShown(), c.shown) << c.starLevel;
        EXPECT_EQ(slot.weaponStars->StarCount(), c.starLevel);
        // The count alone would accept the wrong stars being lit; this makes sure they fill from
        // the first one on.
        for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(slot.weaponStars->stars[static_cast<std::size_t>(i)]->activeSelf());
    }
}

TEST_F(UIWeaponInfoTest, AWeaponShowsItsPictureAndNameAndNoneClearsThem) {
    const WeaponData w = Weapon("Railgun", 2);
    slot.Weapon(&w);
    EXPECT_EQ(slot.weaponImage->sprite.name, "Icon Weapon Railgun");
    EXPECT_FLOAT_EQ(slot.weaponImage->color.a, 1);
    EXPECT_EQ(slot.weaponNameText->Value(), TextUtils::Loc("Railgun")) << "the name in the current language";
    ASSERT_NE(slot.Weapon(), nullptr);
    EXPECT_NE(slot.Weapon(), &w) << "the widget keeps a copy of its own";
    EXPECT_EQ(slot.Weapon()->name, "Railgun");
    // No weapon hides the picture through its alpha, so the image object itself stays in place.
    slot.Weapon(nullptr);
    EXPECT_EQ(slot.Weapon(), nullptr);
    EXPECT_FLOAT_EQ(slot.weaponImage->color.a, 0);
    EXPECT_EQ(slot.weaponNameText->Value(), "");
    EXPECT_EQ(StarsShown(), 0);
}

TEST_F(UIWeaponInfoTest, SelectedSwapsTheBackground) {
    slot.Selected(true);
    EXPECT_EQ(slot.backgroundImage->sprite.name, slot.selectedBackground.name);
    slot.Selected(false);
    EXPECT_EQ(slot.backgroundImage->sprite.name, slot.normalBackground.name);
    EXPECT_NE(slot.selectedBackground.name, slot.normalBackground.name);
}

TEST_F(UIWeaponInfoTest, ReloadPercentIsTheShareOfTheFillLeft) {
    for (const float percent : {1.0f, 0.25f, 0.0f}) {
        slot.ReloadPercent(percent);
        EXPECT_FLOAT_EQ(slot.reloadFill->FillAmount(), percent);
        EXPECT_FLOAT_EQ(slot.ReloadPercent(), percent);
    }
    slot.ReloadPercent(0.25f);
    Frame();
    // The fill is the only thing changed between the two builds, so a smaller vertex count at 0
    // must come from it.
    const std::size_t quarter = Drawn().size();
    slot.ReloadPercent(0);
    Frame();
    EXPECT_LT(Drawn().size(), quarter) << "an empty fill draws nothing";
}

TEST_F(UIWeaponInfoTest, AmmunitionCountsChangeNothingOnScreen) {
    const WeaponData w = Weapon("Shotgun", 1);
    slot.Weapon(&w);
    Frame();
    const auto before = Drawn();
    slot.AmmoCur(3);
    slot.AmmoRest(40);
    Frame();
    const auto after = Drawn();
    // Equal sizes have to be asserted first, since the loop indexes both lists by the length of
    // the first.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].position, after[i].position);
        EXPECT_EQ(before[i].rgba, after[i].rgba);
    }
    EXPECT_EQ(slot.AmmoCur(), 3);
    EXPECT_EQ(slot.AmmoRest(), 40);
}

TEST_F(UIWeaponInfoTest, OutOfAmmunitionTintsTheSlotAndBack) {
    TweenColor& tint = *slot.fillAmmoOut.get();
    slot.IsAmmoOut(true);
    Seconds(0.5f);
    // The target alpha is taken from the tween itself, and the next check rules out a template
    // whose tint would be too faint to see.
    EXPECT_NEAR(tint.curValue.a, tint.valueIn.a, 1e-3f);
    EXPECT_GT(tint.curValue.a, 0.3f);
    slot.IsAmmoOut(false);
    Seconds(0.5f);
    EXPECT_NEAR(tint.curValue.a, 0, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
