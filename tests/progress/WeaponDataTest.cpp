/*
 * Checks on the shipped content that a weapon's kind follows from the catalogue lists, and that a
 * copied record keeps its identity.
 */
#include "progress/WeaponData.h"

#include <gtest/gtest.h>

#include "ProgressTest.h"
#include "progress/DataManager.h"

namespace gyre::testing {
namespace {

using WeaponDataTest = ProgressTest;

TEST_F(WeaponDataTest, WeaponsOutsideTheCatalogueListsAreNeitherCoinNorPieceWeapons) {
    // Taking front() below needs both lists to hold at least one weapon.
    const GlobalData& data = DataManager::GlobalData();
    const WeaponData& initial = *data.initialWeapon.get();
    EXPECT_FALSE(initial.IsCoinWeapon());
    EXPECT_FALSE(initial.IsPieceWeapon());
    EXPECT_TRUE(data.coinWeapons.front()->IsCoinWeapon());
    EXPECT_FALSE(data.coinWeapons.front()->IsPieceWeapon());
    EXPECT_TRUE(data.debrisWeapons.front()->IsPieceWeapon());
    EXPECT_FALSE(data.debrisWeapons.front()->IsCoinWeapon());
}

TEST_F(WeaponDataTest, CopiesKeepTheirNameAndAssetName) {
    // Slot weapons with buffs applied are copies of the shared record.
    const WeaponData& authored = *DataManager::GlobalData().coinWeapons.front().get();
    WeaponData copy = authored;
    copy.fireInterval *= 0.5f;
    EXPECT_EQ(copy.name, authored.name);
    EXPECT_EQ(copy.assetName(), authored.assetName());
    // The copy lives at another address than the listed record, so membership cannot depend on the
    // pointer alone.
    EXPECT_TRUE(copy.IsCoinWeapon());
    // Halving the copy's interval must leave the shared record as it was.
    EXPECT_NE(copy.fireInterval, authored.fireInterval);
}

}  // namespace
}  // namespace gyre::testing
