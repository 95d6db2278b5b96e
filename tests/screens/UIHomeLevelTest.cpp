/*
 * Checks how the home screen's level track and its area markers turn stored progress into what is
 * shown. The track tests write a level and stage to the settings, place the track, run frames,
 * then read sprites, colours and active flags. They cover a current stage that has a marker, a
 * current boss stage that has none, and no current stage at all. The area marker tests cover a
 * label set by hand and the colours of passed, current and later areas.
 */
#include "screens/UIHomeLevel.h"

#include <gtest/gtest.h>

#include "../widgets/HudTest.h"
#include "platform/ui/LayoutGroup.h"
#include "progress/LevelManager.h"
#include "screens/UIMapArea.h"

namespace gyre::testing {
namespace {

class UIHomeLevelTest : public HudTest {
protected:

    // The current stage by its level and index in the store, as progress leaves them.
    void At(int level, int stage) {
        // Each track test writes these before placing the track, so that its first frame already
        // sees the progress.
        platform::Settings::Current().SetInt(LevelManager::currentLevelIdKey, level);
        platform::Settings::Current().SetInt(LevelManager::currentStageIdKey, stage);
    }
    std::vector<UILevelItem*> Markers(UIHomeLevel& track) {
        // The tests take index i here as the marker of stage i, so they rely on the children being
        // gathered in row order.
        return track.itemsTransform->GetAllInChildren<UILevelItem>();
    }
};

// Normal, reward, normal, boss at stage index 2: three markers, two passed, the third current
// and pulsing towards orange; the boss has no marker of its own.
TEST_F(UIHomeLevelTest, TheTrackMarksPassedStagesAndPulsesTheCurrentOne) {
    At(1, 2);
    UIHomeLevel& track = Place<UIHomeLevel>("UI Home Level");
    Frame();
    const std::vector<UILevelItem*> markers = Markers(track);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0]->image->sprite.name, markers[0]->passSprite.name);
    EXPECT_EQ(markers[1]->image->sprite.name, markers[1]->passSprite.name);
    EXPECT_EQ(markers[2]->image->sprite.name, markers[2]->noPassSprite.name);
    EXPECT_NE(markers[1]->object().name(), markers[0]->object().name()) << "the reward stage has its own marker";
    EXPECT_EQ(track.CurrentItem(), markers[2]);
    EXPECT_TRUE(track.bossImageObject->activeSelf());
    EXPECT_FALSE(track.endlessInfo->activeSelf());
    // Placed in the frame they were made: one after another along the row.
    const float x0 = markers[0]->Get<platform::ui::RectTransform>()->anchoredPosition.x;
    const float x1 = markers[1]->Get<platform::ui::RectTransform>()->anchoredPosition.x;
    EXPECT_GT(x1, x0);
    // One second takes the pulse to its orange end and the next brings it back to white. Green is
    // about 0.443 there (113/255), and the tolerance allows for a sample slightly off the turning
    // point.
    Seconds(1.0f);
    const platform::Color orange = markers[2]->image->color;
    EXPECT_NEAR(orange.g, 113.0f / 255.0f, 0.03f);
    EXPECT_NEAR(orange.b, 0, 0.03f);
    Seconds(1.0f);
    EXPECT_GT(markers[2]->image->color.b, 0.95f) << "and back";
    EXPECT_EQ(markers[0]->image->color, (platform::Color{1, 1, 1, 1})) << "passed markers keep their colour";
}

TEST_F(UIHomeLevelTest, OnABossStageNothingPulses) {
    At(1, 3);
    UIHomeLevel& track = Place<UIHomeLevel>("UI Home Level");
    Seconds(0.5f);
    const std::vector<UILevelItem*> markers = Markers(track);
    ASSERT_EQ(markers.size(), 3u);
    // Index 3 is the boss, which has no marker, so there is no current item; the three markers
    // before it all count as passed.
    EXPECT_EQ(track.CurrentItem(), nullptr);
    for (UILevelItem* m : markers) {
        EXPECT_EQ(m->image->sprite.name, m->passSprite.name);
        EXPECT_EQ(m->image->color, (platform::Color{1, 1, 1, 1}));
    }
}

TEST_F(UIHomeLevelTest, InEndlessModeTheTrackGivesWayToTheEndlessNotice) {
    At(7, 0);  // beyond the levels: no current stage
    // The rest of the test depends on there being no stage, so it stops here if the level data
    // should ever reach level 7.
    ASSERT_EQ(LevelManager::currentStage(), nullptr);
    UIHomeLevel& track = Place<UIHomeLevel>("UI Home Level");
    Frame();
    EXPECT_TRUE(Markers(track).empty());
    EXPECT_FALSE(track.levelsObject->activeSelf());
    EXPECT_FALSE(track.bossImageObject->activeSelf());
    EXPECT_TRUE(track.endlessInfo->activeSelf());
    EXPECT_FALSE(track.Get<platform::ui::Image>()->enabled());
    EXPECT_FALSE(track.Get<platform::ui::LayoutGroup>()->enabled());
}

TEST_F(UIHomeLevelTest, AMarkersOwnLabelStays) {
    auto made = platform::Assets::Instantiate(world, "UI Map Area", &canvasObject->transform());
    ASSERT_TRUE(made.ok());
    UIMapArea& marker = *made.value()->Get<UIMapArea>();
    // Set before the first frame, which is when an empty label would get its number.
    marker.areaText->Value("Harbour");
    Frame();
    EXPECT_EQ(marker.areaText->Value(), "Harbour");
}

TEST_F(UIHomeLevelTest, AreaMarkersShowTheCurrentAndPassedAreas) {
    At(1, 0);
    struct Case {
        int level;
        platform::Color text;
        platform::Color image;
    };
    // Unlike the colours the marker assigns, so level 2, still ahead of the current level 1, shows
    // that a later area keeps what it was given.
    const platform::Color asSet{0.2f, 0.3f, 0.4f, 0.5f};
    // The image takes the same hue as the text, but at an alpha of about 0.39 where the text is
    // opaque.
    const float a = 100.0f / 255.0f;
    for (const Case c : {Case{0, {0, 1, 0, 1}, {0, 1, 0, a}}, Case{1, {1, 0, 0, 1}, {1, 0, 0, a}},
                         Case{2, asSet, asSet}}) {
        auto made = platform::Assets::Instantiate(world, "UI Map Area", &canvasObject->transform());
        ASSERT_TRUE(made.ok());
        UIMapArea& marker = *made.value()->Get<UIMapArea>();
        marker.level = c.level;
        marker.areaText->color = asSet;
        marker.areaImage->color = asSet;
        Frame();
        EXPECT_EQ(marker.areaText->color, c.text) << c.level;
        // Levels count from 0 and labels from 1, so level 0 reads "1".
        EXPECT_EQ(marker.areaText->Value(), std::to_string(c.level + 1)) << "an empty number shows the area";
        const platform::Color got = marker.areaImage->color;
        EXPECT_NEAR(got.r, c.image.r, 1e-5f) << c.level;
        EXPECT_NEAR(got.g, c.image.g, 1e-5f) << c.level;
        EXPECT_NEAR(got.b, c.image.b, 1e-5f) << c.level;
        EXPECT_NEAR(got.a, c.image.a, 1e-5f) << c.level;
    }
}

}  // namespace
}  // namespace gyre::testing
