/*
 * Runs the weapon catalogue and its level changes against a small content set written by the
 * fixture: a starter, three coin weapons and two piece weapons. The weapon records are written
 * first, then the global record that refers to them. Tests put levels into the settings store
 * under "Weapon_" plus the weapon's name, or move them with the unlock and upgrade calls, and then
 * read lists, lookups and levels back. The levels used are 0 for not acquired, -1 for pieces
 * complete but not yet claimed, 1 for owned and 2 for upgraded.
 */
#include "progress/WeaponManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressTest.h"
#include "progress/DataManager.h"
#include "progress/WeaponData.h"

namespace gyre::testing {
namespace {

class WeaponManagerTest : public ProgressTest {
protected:
    // Coin weapons authored out of price order: Mid 300, Top 500, Low 100; piece weapons P1, P2.
    WeaponManagerTest() {
        WriteWeapon("Starter");
        WriteWeapon("Top", 500);
        WriteWeapon("Low", 100);
        WriteWeapon("Mid", 300);
        WriteWeapon("P1", 0, 10);
        WriteWeapon("P2", 0, 20);
        WriteGlobal(R"("initialWeapon": "record:Weapon Starter",
                       "coinWeapons": ["record:Weapon Mid", "record:Weapon Top", "record:Weapon Low"],
                       "debrisWeapons": ["record:Weapon P1", "record:Weapon P2"])");
    }
    // Dereferences the lookup without a check, so pass only names the catalogue holds; GetWeapon
    // returns null for others.
    static const WeaponData& W(const std::string& name) { return *WeaponManager::GetWeapon(name); }
    static std::vector<std::string> Names(const WeaponManager::Weapons& weapons) {
        std::vector<std::string> names;
        for (const WeaponData* weapon : weapons) names.push_back(weapon->name);
        return names;
    }
    static std::string Name(const WeaponData* weapon) { return weapon ? weapon->name : "none"; }
    // Writes the stored level directly, past the unlock and upgrade rules, so a test can start
    // from any state.
    void Level(const std::string& name, int level) { store().SetInt("Weapon_" + name, level); }
};

TEST_F(WeaponManagerTest, CoinWeaponsComeInPriceOrder) {
    EXPECT_EQ(Names(WeaponManager::coinWeapons()), (std::vector<std::string>{"Low", "Mid", "Top"}));
    EXPECT_EQ(Names(WeaponManager::debrisWeapons()), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(DataManager::GlobalData().coinWeapons.front().name, "Weapon Mid");  // the record stays as authored
}

// The offset counts places in the whole price-ordered list, not among the weapons still to buy.
// With Low owned, offset 1 passes over Low and gives Mid, the same as offset 0; offset 2 passes
// over Low and Mid and gives Top; offset 3 passes over all three and gives null.
TEST_F(WeaponManagerTest, CurrentCoinWeaponSkipsOwnedOnesAndTheOffset) {
    Level("Low", 1);
    struct Case {
        int offset;
        std::string expected;
    };
    for (const Case& c : {Case{0, "Mid"}, Case{1, "Mid"}, Case{2, "Top"}, Case{3, "none"}}) {
        EXPECT_EQ(Name(WeaponManager::GetCurrentCoinWeapon(c.offset)), c.expected) << c.offset;
    }
    Level("Low", 0);
    EXPECT_EQ(Name(WeaponManager::GetCurrentCoinWeapon(2)), "Top");  // the two cheapest are ignored, owned or not
    EXPECT_EQ(Name(WeaponManager::GetCurrentCoinWeapon()), "Low");
}

TEST_F(WeaponManagerTest, LevelsOnlyMoveForward) {
    struct Case {
        const char* step;
        int before;
        void (*move)(const WeaponData&);
        int after;
    };
    const Case cases[] = {
        {"pieces complete", 0, WeaponManager::UnlockPieceWeapon, -1},
        {"claimed", -1, WeaponManager::UnlockWeapon, 1},
        {"bought", 0, WeaponManager::UnlockWeapon, 1},
        {"upgraded", 1, WeaponManager::UpgradeWeapon, 2},
        {"upgrade before owning", 0, WeaponManager::UpgradeWeapon, 0},
        {"upgrade before claiming", -1, WeaponManager::UpgradeWeapon, -1},
        {"pieces for an owned weapon", 1, WeaponManager::UnlockPieceWeapon, 1},
        {"buy an upgraded weapon", 2, WeaponManager::UnlockWeapon, 2},
        {"upgrade twice", 2, WeaponManager::UpgradeWeapon, 2},
    };
    // The rows share P1 but do not build on each other, because the starting level is stored
    // afresh before each move.
    for (const Case& c : cases) {
        Level("P1", c.before);
        c.move(W("P1"));
        EXPECT_EQ(W("P1").CurrentLevel(), c.after) << c.step;
    }
}

TEST_F(WeaponManagerTest, PieceWeaponLeavesTheUnacquiredListOncePiecesAreComplete) {
    EXPECT_EQ(Names(WeaponManager::GetUnacquiredWeapons()), (std::vector<std::string>{"Low", "Mid", "Top", "P1", "P2"}));
    EXPECT_EQ(Name(WeaponManager::GetCurrentPieceWeapon()), "P1");
    // Goes from 0 to -1: P1 is not owned yet, but it stops counting as unacquired, so the current
    // piece weapon moves on to P2.
    WeaponManager::UnlockPieceWeapon(W("P1"));
    EXPECT_EQ(Names(WeaponManager::GetUnacquiredWeapons()), (std::vector<std::string>{"Low", "Mid", "Top", "P2"}));
    EXPECT_EQ(Name(WeaponManager::GetCurrentPieceWeapon()), "P2");
    WeaponManager::UnlockWeapon(W("P1"));
    EXPECT_EQ(store().GetInt("Weapon_P1"), 1);
    // P1 is now at 1 and P2 at -1, so no piece weapon is left at 0 and there is no current one.
    WeaponManager::UnlockPieceWeapon(W("P2"));
    EXPECT_EQ(WeaponManager::GetCurrentPieceWeapon(), nullptr);
}

// Mid has no stored level and counts as 0. The acquired list takes both 1 and 2 and keeps the
// price order, while the Lv1 list leaves out the upgraded Low.
TEST_F(WeaponManagerTest, CoinListsFilterByLevel) {
    Level("Top", 1);
    Level("Low", 2);
    EXPECT_EQ(Names(WeaponManager::GetUnacquiredCoinWeapons()), (std::vector<std::string>{"Mid"}));
    EXPECT_EQ(Names(WeaponManager::GetAcquiredCoinWeapons()), (std::vector<std::string>{"Low", "Top"}));
    EXPECT_EQ(Names(WeaponManager::GetLv1CoinWeapons()), (std::vector<std::string>{"Top"}));
}

TEST_F(WeaponManagerTest, TheInitialWeaponIsAlwaysOwned) {
    // Whatever is stored, even a 9 that no transition gives, the starter reads as level 1.
    for (int stored : {0, -1, 2, 9}) {
        Level("Starter", stored);
        EXPECT_EQ(W("Starter").CurrentLevel(), 1) << stored;
    }
    EXPECT_EQ(WeaponManager::initialWeapon(), &W("Starter"));
}

TEST_F(WeaponManagerTest, LookupsByName) {
    EXPECT_EQ(Name(WeaponManager::GetWeapon("Mid")), "Mid");
    EXPECT_EQ(Name(WeaponManager::GetWeapon("P2")), "P2");
    EXPECT_EQ(Name(WeaponManager::GetWeapon("Starter")), "Starter");
    EXPECT_EQ(WeaponManager::GetWeapon("Removed"), nullptr);
    EXPECT_EQ(WeaponManager::GetWeapon(""), nullptr);
}

TEST_F(WeaponManagerTest, ACoinAndAPieceWeaponOfOneNameShareTheirLevel) {
    // The record is called "Weapon Twin Piece" but its weapon name is "Mid", so two different
    // records carry one name.
    OwnContent().Write("data/Weapon Twin Piece.json", R"({"type": "WeaponData", "name": "Mid", "unlockPiece": 5,
                                                          "bulletPrefab": "PF Bullet Test"})");
    WriteGlobal(R"("initialWeapon": "record:Weapon Starter", "coinWeapons": ["record:Weapon Mid"],
                   "debrisWeapons": ["record:Weapon Twin Piece"])");
    // Taken from the global record, since a lookup of "Mid" gives the coin weapon.
    const WeaponData* piece = DataManager::GlobalData().debrisWeapons.front().get();
    const WeaponData* coin = WeaponManager::GetWeapon("Mid");
    EXPECT_EQ(coin, DataManager::GlobalData().coinWeapons.front().get());
    WeaponManager::UnlockWeapon(*coin);
    // The level is stored under the name, so unlocking the coin record also raises the piece
    // record.
    EXPECT_EQ(piece->CurrentLevel(), 1);
    // Each record answers for the other's kind as well, so the kind follows the shared name and
    // not the list that holds the record.
    EXPECT_TRUE(piece->IsCoinWeapon());
    EXPECT_TRUE(coin->IsPieceWeapon());
}

}  // namespace
}  // namespace gyre::testing
