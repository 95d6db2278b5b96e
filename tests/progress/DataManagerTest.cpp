/*
 * Checks that the data manager is made on demand from its template, outlives scene changes and
 * hands out the global data. Other tests hold the shipped catalogue to minimum sizes and check how
 * weapons and stages are classed. They read the shipped content, except the last test, which puts
 * an empty content folder in its place.
 */
#include "progress/DataManager.h"

#include <gtest/gtest.h>

#include "ProgressTest.h"
#include "platform/content/SceneManager.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using platform::SceneObject;
using DataManagerTest = ProgressTest;

TEST_F(DataManagerTest, OneInstanceMadeFromItsTemplateSurvivesSceneChanges) {
    DataManager* first = DataManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "SYS Data Manager");
    // The frame after this lets any destruction that waits for the frame's end happen before the
    // instance is asked for again.
    world.DestroySceneObjects();
    Frames(1);
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(&DataManager::GlobalData(), first->globalData.get());
    EXPECT_EQ(DataManager::PrefabCategory(), first->prefabCategory.get());
    EXPECT_NE(DataManager::PrefabCategory(), nullptr);
}

TEST_F(DataManagerTest, ShippedContentHasTheCatalogueAndTheLevels) {
    const GlobalData& data = DataManager::GlobalData();
    ASSERT_TRUE(data.initialWeapon);
    EXPECT_GE(data.coinWeapons.size(), 5u);
    EXPECT_GE(data.debrisWeapons.size(), 3u);
    EXPECT_GE(data.buffs.size(), 5u);
    EXPECT_GE(data.Levels.size(), 3u);
    EXPECT_NE(data.PlayerAimLayers(), 0u);
}

TEST_F(DataManagerTest, WeaponsOutsideTheCatalogueListsAreNeitherCoinNorPieceWeapons) {
    const GlobalData& data = DataManager::GlobalData();
    const WeaponData& initial = *data.initialWeapon.get();
    EXPECT_FALSE(initial.IsCoinWeapon());
    EXPECT_FALSE(initial.IsPieceWeapon());
    // What a weapon counts as follows from the catalogue list that holds it; the initial weapon is
    // in neither list.
    EXPECT_TRUE(data.coinWeapons.front()->IsCoinWeapon());
    EXPECT_FALSE(data.coinWeapons.front()->IsPieceWeapon());
    EXPECT_TRUE(data.debrisWeapons.front()->IsPieceWeapon());
    EXPECT_FALSE(data.debrisWeapons.front()->IsCoinWeapon());
}

TEST_F(DataManagerTest, OnlyRewardStagesAreRewardStates) {
    struct Case {
        StageData::StageType type;
        bool notReward;
    };
    for (const Case& c : {Case{StageData::StageType::normal, true}, Case{StageData::StageType::reward, false},
                          Case{StageData::StageType::boss, true}}) {
        StageData stage;
        stage.Type = c.type;
        EXPECT_EQ(stage.NotRewardState(), c.notReward) << static_cast<int>(c.type);
    }
}

TEST_F(DataManagerTest, MissingTemplateLeavesEmptyContentAndSaysWhy) {
    // Made first so that there is an instance to lose. It outlives DestroySceneObjects, so the
    // remaining roots are destroyed one by one.
    ASSERT_NE(DataManager::Instance(), nullptr);
    world.DestroySceneObjects();
    for (SceneObject* root : world.roots()) world.Destroy(*root);
    Frames(1);
    ContentFolder empty;
    // Capturing starts before the call to Instance(), which is what logs the missing template.
    platform::LogCapture log;
    EXPECT_EQ(DataManager::Instance(), nullptr);
    // GlobalData() returns a reference even without an instance, here to data with no levels and
    // no initial weapon.
    EXPECT_TRUE(DataManager::GlobalData().Levels.empty());
    EXPECT_FALSE(DataManager::GlobalData().initialWeapon);
    EXPECT_TRUE(log.Contains("SYS Data Manager"));
}

}  // namespace
}  // namespace gyre::testing
