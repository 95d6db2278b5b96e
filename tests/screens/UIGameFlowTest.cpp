// The screens as a player meets them: the home page, a level's in-level page played with the
// pointer and the keys, and its end, loaded from the shipped scenes.
#include <gtest/gtest.h>

#include "GameScreens.h"
#include "platform/app/RunMode.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/os/Os.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "progress/TextUtils.h"
#include "progress/WeaponManager.h"
#include "screens/UIMapArea.h"
#include "screens/UIPopTip.h"
#include "core/Patroller.h"
#include "tween/TweenPosition.h"
#include "widgets/UIButton.h"
#include "widgets/UIWeaponInfo.h"

namespace gyre::testing {
namespace {

class UIGameFlowTest : public GameScreens {
protected:
    // The middle of the screen: the game area, clear of every control.
    static platform::Vec2 GameArea() { return {640, 330}; }
    static std::string TextOf(const platform::Ref<platform::ui::Text>& label) { return label ? label->Value() : "<none>"; }
};

// Both functions are static, so this runs without the fixture, a scene or a store. For index 41
// the reward is 20 * 41 + 200 = 1020, cut to 1000; for 28 it is 760, which stays exact because it
// is below a thousand.
TEST(UIGameCoins, RewardAndMultiplierFollowTheGlobalStageIndex) {
    struct Case {
        int globalIndex, coins, multiplier;
    };
    // 20 g + 200, whole hundreds above a thousand; the multiplier steps at 29, 58 and past 97.
    const Case cases[] = {{0, 200, 2},   {28, 760, 2},  {29, 780, 3},  {40, 1000, 3}, {41, 1000, 3},
                          {57, 1300, 3}, {58, 1300, 4}, {97, 2100, 4}, {98, 2100, 5}, {49999, 1000000, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(UIGame::CoinReward(c.globalIndex), c.coins) << c.globalIndex;
        EXPECT_EQ(UIGame::GetCoinAdd(c.globalIndex), c.multiplier) << c.globalIndex;
    }
}

// Each marker of the home map stands for its own area, shows that area's picture and, in the second
// area, marks the first as passed and the second as current.
TEST_F(UIGameFlowTest, HomeMapMarkersShowTheirAreasPictures) {
    LevelManager::Init();
    // The stage is set before the scene loads, so the map comes up with the second area as the
    // current one.
    LevelManager::SetCurrentStage("2-1", false);
    Load("SC Start");
    Steps(3);
    struct Case {
        const char* marker;
        int level;
        const char* picture;
        platform::Color number;
    };
    // Green is the number's colour for a passed area, red for the current one and grey-blue for
    // one still ahead. Levels count from 0 while the number shown counts from 1.
    const Case cases[] = {{"Area 1", 0, "Map Area Desert", {0, 1, 0, 1}},
                          {"Area 2", 1, "Map Area Harbour", {1, 0, 0, 1}},
                          {"Area 3", 2, "Map Area Snow", {0x4a / 255.0f, 0x54 / 255.0f, 0x68 / 255.0f, 1}}};
    for (const Case& c : cases) {
        platform::SceneObject* marker = ui().object().Find(std::string("Page Menu/Map/") + c.marker);
        ASSERT_NE(marker, nullptr) << c.marker;
        const UIMapArea* area = marker->Get<UIMapArea>();
        ASSERT_NE(area, nullptr) << c.marker;
        EXPECT_EQ(area->level, c.level) << c.marker;
        EXPECT_EQ(area->areaText->Value(), std::to_string(c.level + 1)) << c.marker;
        const platform::Color got = area->areaText->color;
        EXPECT_NEAR(got.r, c.number.r, 1e-3f) << c.marker;
        EXPECT_NEAR(got.g, c.number.g, 1e-3f) << c.marker;
        EXPECT_NEAR(got.b, c.number.b, 1e-3f) << c.marker;
        const platform::SceneObject* picture = marker->Find("Picture");
        ASSERT_NE(picture, nullptr) << c.marker;
        const auto* image = picture->Get<platform::ui::Image>();
        ASSERT_NE(image, nullptr) << c.marker;
        EXPECT_EQ(image->sprite.name, c.picture) << c.marker;
        // The name alone would match even if the picture could not be found, so the resolved
        // sprite is checked too.
        EXPECT_NE(image->CurrentSprite(), nullptr) << c.marker << ": the picture loads";
    }
}

// The tip column keeps off the aircraft and the middle of the screen, where the player aims, and
// off the counters, the hit points and the slots.
TEST_F(UIGameFlowTest, PopTipsKeepOffTheAircraftTheAimAndTheHud) {
    StartLevel();
    for (int i = 0; i < 6; ++i) ui().popTipGeneral->AddPureText("Enemy killed");
    // Gives the tips time to come in and take their places; the boxes are measured after that.
    StepSeconds(2.5f);
    std::vector<platform::ui::RectTransform*> tips;
    for (const platform::Transform* child : ui().popTipGeneral->object().transform().children()) {
        if (child->object().activeInHierarchy()) tips.push_back(child->object().Get<platform::ui::RectTransform>());
    }
    // Without enough visible tips the overlap loop below would pass without testing anything.
    ASSERT_GE(tips.size(), 3u);
    const auto* root = ui().Get<platform::ui::RectTransform>();
    ASSERT_NE(level().Patroller(), nullptr);
    // WorldToCanvas gives canvas units from the middle of the root, and LocalToScreen turns them
    // into pixels, the unit the boxes use.
    const platform::Vec2 aircraft =
        root->LocalToScreen(ui().WorldToCanvas(level().Patroller()->transform().position()));
    const platform::Vec2 middle = platform::Screen::size() * 0.5f;
    // These are half extents: on the 1280x720 screen they are 204.8 and 122.4 pixels, so each
    // keep-off box is about 410 by 245 pixels around its centre.
    const float w = platform::Screen::width() * 0.16f, h = platform::Screen::height() * 0.17f;
    std::vector<std::pair<std::string, ScreenBox>> keepOff = {
        {"aircraft", {aircraft - platform::Vec2{w, h}, aircraft + platform::Vec2{w, h}}},
        {"aim", {middle - platform::Vec2{w, h}, middle + platform::Vec2{w, h}}}};
    for (const char* path : {"Page Game/Top Left", "Page Game/HP", "Page Game/Pause", "Page Game/Buffs"}) {
        keepOff.emplace_back(path, BoxOf(*Control(path)));
    }
    // Slots are taken one by one and inactive ones are left out, so tips may use the room of a
    // slot that is not shown.
    for (const platform::Transform* slot : Control("Page Game/Slots")->object().transform().children()) {
        if (slot->object().activeInHierarchy()) {
            keepOff.emplace_back(slot->object().name(), BoxOf(*slot->object().Get<platform::ui::RectTransform>()));
        }
    }
    for (const platform::ui::RectTransform* tip : tips) {
        for (const auto& [what, box] : keepOff) EXPECT_FALSE(BoxOf(*tip).Overlaps(box)) << what;
    }
}

TEST_F(UIGameFlowTest, HomeShowsTheStageAndItsStartControlLoadsIt) {
    LevelManager::Init();
    // Chosen before the home scene loads, so that the menu's labels and its start control both
    // refer to stage 1-2.
    LevelManager::SetCurrentStage("1-2", false);
    Load("SC Start");
    Steps(5);
    ASSERT_TRUE(Shown(ui().pageMenu));
    EXPECT_EQ(TextOf(ui().currentStageText), "LV.2");
    // Only the area number is looked for, since the words around it are not part of this check.
    EXPECT_NE(TextOf(ui().currentLevelText).find(" 1"), std::string::npos) << TextOf(ui().currentLevelText);
    Click("Page Menu/Start");
    ASSERT_TRUE(WaitForScene("SC Level Desert Market"));
    Steps(3);
    // Stage 2 offers a weapon the player does not own yet; skipping it leads to the level.
    ASSERT_TRUE(Shown(ui().tryWeaponPage));
    // The level's own page stays down until the offer has been answered.
    EXPECT_FALSE(Shown(ui().pageGame));
    EXPECT_EQ(TextOf(ui().tryAreaNameText), "Area 1");
    ASSERT_NE(ui().currentTryWeapon, nullptr);
    EXPECT_EQ(TextOf(ui().tryWeaponNameText), TextUtils::Loc(ui().currentTryWeapon->name));
    // The level is read through the catalogue by name; 0 and -1 both mean the weapon is not owned.
    EXPECT_FALSE(WeaponManager::GetWeapon(ui().currentTryWeapon->name)->CurrentLevel() > 0);
    Click("Page Try Weapon/Skip");
    Steps(2);
    EXPECT_TRUE(Shown(ui().pageGame));
    // Skipping must also clear the player's trial weapon, or the level would begin with one that
    // was declined.
    EXPECT_EQ(PlayerManager::CurrentTryWeapon(), nullptr);
}

TEST_F(UIGameFlowTest, APressOnTheGameAreaFiresAtThePointerAndTheReleaseStops) {
    StartLevel();
    Press(GameArea());
    Steps(30);
    EXPECT_TRUE(level().IsFiring());
    const int shots = level().ShotCount();
    EXPECT_GT(shots, 0);
    Release(GameArea());
    // Release runs a single frame, so firing has to end in the same frame as the pointer goes up.
    EXPECT_FALSE(level().IsFiring());
    Steps(30);
    // Equality over thirty further frames shows that no late shot follows the release.
    EXPECT_EQ(level().ShotCount(), shots);
}

TEST_F(UIGameFlowTest, ThePauseControlPausesAndTheBackKeyResumes) {
    StartLevel();
    Click("Page Game/Pause");
    Steps(2);
    EXPECT_TRUE(Shown(ui().pagePause));
    EXPECT_EQ(world.time().timeScale(), 0);
    Press(GameArea());  // the pause page lies over the game area
    Steps(5);
    // Nothing has fired since the level loaded, so a count of zero shows that the pause page took
    // the press.
    EXPECT_EQ(level().ShotCount(), 0);
    // Let go while still paused, so that no held pointer carries over into play when the level
    // resumes.
    Release(GameArea());
    Key(platform::Key::Escape);
    Steps(2);
    EXPECT_FALSE(Shown(ui().pagePause));
    EXPECT_EQ(world.time().timeScale(), 1);
    Key(platform::Key::Escape);  // in play the back key pauses
    Steps(2);
    EXPECT_TRUE(Shown(ui().pagePause));
}

TEST_F(UIGameFlowTest, SlotsAreThePlayersAndTheKeysOrTheSlotControlsSelectThem) {
    const WeaponManager::Weapons coin = WeaponManager::coinWeapons();
    ASSERT_GE(coin.size(), 2u);
    // The second slot is opened and filled before the level loads, so that the in-level page comes
    // up with two slots.
    PlayerManager::UnlockWeaponSlot();
    PlayerManager::SetWeapon(coin[1], 1);
    StartLevel();
    const std::vector<platform::SceneObject*> selectors = ui().WeaponSelectors();
    // All three selectors exist whatever the player owns; a locked slot is only inactive.
    ASSERT_EQ(selectors.size(), 3u);
    EXPECT_TRUE(selectors[0]->activeSelf());
    EXPECT_TRUE(selectors[1]->activeSelf());
    EXPECT_FALSE(selectors[2]->activeSelf()) << "the third slot is not the player's yet";
    ASSERT_NE(ui().weaponInfos[1]->Weapon(), nullptr);
    EXPECT_EQ(ui().weaponInfos[1]->Weapon()->name, coin[1]->name);
    // Keys and slot names count from 1 and weapon indexes from 0: the key 2 selects index 1, and
    // "Slot 1" below selects index 0.
    Key(platform::Key::Num2);
    EXPECT_EQ(level().CurWeaponIndex(), 1);
    EXPECT_TRUE(ui().weaponInfos[1]->Selected());
    EXPECT_FALSE(ui().weaponInfos[0]->Selected());
    Key(platform::Key::Num3);  // an empty slot: nothing changes
    EXPECT_EQ(level().CurWeaponIndex(), 1);
    Click("Page Game/Slots/Slot 1");
    EXPECT_EQ(level().CurWeaponIndex(), 0);
}

TEST_F(UIGameFlowTest, AWonLevelPaysMovesOnAndLoadsTheNextStage) {
    StartLevel();
    // Raising both counts to the level's totals meets the winning condition without playing the
    // level.
    level().EnemyKillCount(level().EnemyCount());
    level().VehicleDestroyCount(level().VehicleCount());
    Steps(3);
    ASSERT_TRUE(Shown(ui().pageSucceeded));
    EXPECT_FALSE(Shown(ui().pageGame));
    // The store starts empty, so the balance equals the reward alone: 20 * 0 + 200 = 200 coins,
    // shown as "+200".
    EXPECT_EQ(PlayerManager::coin(), UIGame::CoinReward(0));
    EXPECT_EQ(TextOf(ui().coinText), "+" + std::to_string(UIGame::CoinReward(0)));
    EXPECT_EQ(TextOf(ui().succeededLevelTitle), "Level 1 - 1");
    const auto* factor = ui().coinX3AdButton->GetInChildren<platform::ui::Text>();
    ASSERT_NE(factor, nullptr);
    // The factor on the button agrees with GetCoinAdd, which gives 2 for the first stage.
    EXPECT_EQ(factor->Value(), "X2");
    // Progress has moved on before Continue is clicked, so the next stage does not depend on that
    // click.
    EXPECT_EQ(LevelManager::currentStage()->name, "1-2");
    StepSeconds(1);
    Click("Page Succeeded/Store/Continue");
    Steps(3);
    EXPECT_TRUE(Shown(ui().nextLevelPage));
    // The next scene loads in the background, so this wait is allowed twice the usual number of
    // frames.
    ASSERT_TRUE(WaitForScene("SC Level Desert Market", 1200));
}

TEST_F(UIGameFlowTest, ALostLevelRestoresHitPointsAndOffersRestartAndGivingUp) {
    LevelManager::Init();
    LevelManager::SetCurrentStage("1-2", false);
    StartLevel("SC Level Desert Market");
    // Running out of hit points is what loses the level; no enemy has to hit the player for it.
    PlayerManager::currentHP(0);
    Steps(3);
    ASSERT_TRUE(Shown(ui().pageFailed));
    // The hit points are full again while the failed page is still up, so a restart does not begin
    // at zero.
    EXPECT_EQ(PlayerManager::currentHP(), static_cast<float>(PlayerManager::maxHP()));
    EXPECT_EQ(TextOf(ui().failedLevelTitle), "Level 1 - 2");
    Click("Page Failed/Panel/Restart");
    ASSERT_TRUE(WaitForScene("SC Level Desert Market"));
    // The restarted scene has the same name as the one already active, so the wait above cannot
    // tell a reload from no load. The second entry in the history can.
    ASSERT_EQ(scenes.history().size(), 2u) << "the same stage again";
    // Unlike StartLevel, this wait does not click Skip, because a restart is expected to reach the
    // in-level page without an offer.
    for (int i = 0; i < 30 && !Shown(ui().pageGame); ++i) Step();
    PlayerManager::currentHP(0);
    Steps(3);
    ASSERT_TRUE(Shown(ui().pageFailed));
    Click("Page Failed/Panel/Give Up");
    ASSERT_TRUE(WaitForScene("SC Start"));
    EXPECT_EQ(LevelManager::currentStage()->name, "1-1") << "back to the area's first stage";
}

TEST_F(UIGameFlowTest, TheWeaponListOpensFromHomeAndItsCloseControlBringsTheMenuBack) {
    Load("SC Start");
    Steps(5);
    Click("Page Menu/Weapons");
    Steps(30);
    ASSERT_TRUE(ui().areaWeaponList->State());
    EXPECT_FALSE(Shown(ui().pageMenu));
    Click("Weapon List Close");
    Steps(30);
    EXPECT_FALSE(ui().areaWeaponList->State());
    EXPECT_TRUE(Shown(ui().pageMenu));
    // The close control must go away with the list, or it would stay over the menu.
    EXPECT_FALSE(ui().weaponListClose->activeSelf());
}

TEST_F(UIGameFlowTest, LoggingOutWipesEveryStoredValueAndQuits) {
    // The quit request outlives a scene and a test. It is cleared first so that the check before
    // the confirmation starts from false, and cleared last so that later tests do not see it.
    platform::Os::Reset();
    PlayerManager::coin(1234);
    Load("SC Start");
    Steps(5);
    Click("Page Menu/Options");
    Steps(20);
    Click("Page Options/Panel/Logout");
    Steps(20);
    EXPECT_FALSE(platform::Os::QuitRequested()) << "asked first";
    Click("Page Logout/Panel/Yes");
    EXPECT_TRUE(platform::Os::QuitRequested());
    EXPECT_TRUE(store().Keys().empty());
    // The balance is read through PlayerManager, so the wipe must reach what the game reads as
    // well as the stored keys.
    EXPECT_EQ(PlayerManager::coin(), 0);
    platform::Os::Reset();
}

TEST_F(UIGameFlowTest, TheDebugToolsShowOnlyInADevelopmentRunAndItsStageListJumps) {
    const char* tools[] = {"Page Options/Debug/Level", "Page Options/Debug/Blood", "Page Options/Debug/Unlock All",
                           "Page Options/Debug/Bonus Boss", "Page Options/Debug/Green Screen/Switch"};
    // The order matters: the loop ends with development on and the options page open, which the
    // stage list part below relies on.
    for (const bool development : {false, true}) {
        platform::RunMode::IsDevelopment(development);
        Load("SC Start");
        Steps(5);
        Click("Page Menu/Options");
        Steps(20);
        for (const char* tool : tools) {
            ASSERT_NE(Control(tool), nullptr) << tool;
            // The controls exist in both modes and only their active state differs, so existence
            // is asserted apart from visibility.
            EXPECT_EQ(Control(tool)->object().activeInHierarchy(), development) << tool;
        }
    }
    // The stage list holds every stage; picking the third makes it the current stage and goes home.
    std::vector<std::string> stages;
    // Flattens the levels into one list in play order, the same order as the dropdown's options,
    // so an option's index is also its stage's index here.
    for (const LevelData& level : LevelManager::Levels())
        for (const StageData& stage : level.Stages) stages.push_back(stage.name);
    ASSERT_GE(stages.size(), 3u);
    platform::ui::Dropdown& list = *ui().levelDropdown;
    EXPECT_EQ(list.options, stages);
    Click("Page Options/Debug/Level");
    ASSERT_TRUE(list.IsExpanded());
    // Items exist once the list is expanded and count from 0, so "Item 2" is the third stage. The
    // item is reached through the list and clicked by hand, because Click takes a path below the
    // UI root.
    platform::SceneObject* item = list.list()->Find("Items/Item 2");
    ASSERT_NE(item, nullptr);
    auto* rect = item->Get<platform::ui::RectTransform>();
    const platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
    Step(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
    Step(platform::InputEvent::PointerUp(at));
    ASSERT_NE(LevelManager::currentStage(), nullptr);
    EXPECT_EQ(LevelManager::currentStage()->name, stages[2]);
    EXPECT_TRUE(WaitForScene("SC Start"));
    // The run mode is shared by the whole process, so it is put back for the tests that follow.
    platform::RunMode::IsDevelopment(false);
}

TEST_F(UIGameFlowTest, TheBackKeyClosesTheLogoutQuestionBeforeTheOptionsUnderIt) {
    Load("SC Start");
    Steps(5);
    Click("Page Menu/Options");
    Steps(20);
    Click("Page Options/Panel/Logout");
    Steps(20);
    ASSERT_TRUE(Shown(ui().pageLogoutPopup));
    // One press closes one page: the question lies on top and goes first, and the options page
    // needs a second press.
    Key(platform::Key::Escape);
    Steps(20);
    EXPECT_FALSE(Shown(ui().pageLogoutPopup));
    EXPECT_TRUE(Shown(ui().pageOptions));
    Key(platform::Key::Escape);
    Steps(20);
    EXPECT_FALSE(Shown(ui().pageOptions));
}

}  // namespace
}  // namespace gyre::testing
