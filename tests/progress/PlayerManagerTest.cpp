/*
 * Drives the player's saved state (coins, HP, shields, weapon slots, buffs and switches) through
 * the static PlayerManager calls and checks the result both through its getters and in the raw
 * settings store. The ProgressTest fixture installs an empty in-memory store for each test, so the
 * static state can be written freely. Tests that name particular weapons or buffs call
 * SmallCatalogue first, which swaps the shipped content for a few records of their own. Several
 * tests then plant raw keys in the store, as an old save would hold them, and check what the
 * getters make of them.
 */
#include "progress/PlayerManager.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>
#include <string>
#include <vector>

#include "ProgressTest.h"
#include "progress/BuffData.h"
#include "progress/LevelManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"

namespace gyre::testing {
namespace {

class PlayerManagerTest : public ProgressTest {
protected:
    // A small catalogue of its own: initial "Starter", coin weapons "Coin A" and "Coin B",
    // piece weapon "Piece A", buffs "Buff A" and "Buff B".
    void SmallCatalogue() {
        WriteWeapon("Starter");
        WriteWeapon("Coin A", 100);
        WriteWeapon("Coin B", 200);
        WriteWeapon("Piece A", 0, 10);
        WriteBuff("Buff A");
        WriteBuff("Buff B");
        // WriteWeapon puts "Weapon " in front of the file name only. The global record therefore
        // refers to "record:Weapon Coin A", while the weapon's name, and the text saved in a slot,
        // is plain "Coin A". Buff files get no such prefix.
        WriteGlobal(R"("initialWeapon": "record:Weapon Starter",
                       "coinWeapons": ["record:Weapon Coin A", "record:Weapon Coin B"],
                       "debrisWeapons": ["record:Weapon Piece A"],
                       "buffs": ["record:Buff A", "record:Buff B"])");
    }
    static const WeaponData* Weapon(const std::string& name) { return WeaponManager::GetWeapon(name); }
    // An empty slot is a null pointer and becomes "", so one comparison covers every slot along
    // with its position.
    static std::vector<std::string> Names(const PlayerManager::Weapons& weapons) {
        std::vector<std::string> names;
        for (const WeaponData* weapon : weapons) names.push_back(weapon ? weapon->name : "");
        return names;
    }
    // There is no null check here, unlike for weapons: an unknown buff name is dropped from the
    // list when it is read and leaves no gap.
    static std::vector<std::string> Names(const PlayerManager::Buffs& buffs) {
        std::vector<std::string> names;
        for (const BuffData* buff : buffs) names.push_back(buff->assetName());
        return names;
    }
};

// This runs on the shipped content and an empty store, so every value is the one a getter returns
// when its key is missing. The starting weapon is compared with the catalogue's initial weapon and
// not with a name, which lets the content change without breaking the test.
TEST_F(PlayerManagerTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(PlayerManager::coin(), 0);
    EXPECT_EQ(PlayerManager::currentHP(), 500.0f);
    EXPECT_EQ(PlayerManager::maxHP(), 500);
    EXPECT_EQ(PlayerManager::currentShieldCount(), 0);
    EXPECT_EQ(PlayerManager::currentPieceCount(), 0);
    EXPECT_TRUE(PlayerManager::hasSound());
    EXPECT_TRUE(PlayerManager::hasHaptic());
    EXPECT_TRUE(PlayerManager::isShowGuide());
    EXPECT_FALSE(PlayerManager::enabledGreenScreen());
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 1);
    EXPECT_EQ(PlayerManager::GetCurrentLevelCoin(), 100);
    EXPECT_EQ(PlayerManager::CurrentTryWeapon(), nullptr);
    EXPECT_TRUE(PlayerManager::CurrentBuffs().empty());
    const PlayerManager::Weapons weapons = PlayerManager::CurrentWeapons();
    EXPECT_EQ(weapons[0], WeaponManager::initialWeapon());
    // The comparison above would also pass if both sides were null.
    EXPECT_NE(weapons[0], nullptr);
    EXPECT_EQ(weapons[1], nullptr);
    EXPECT_EQ(weapons[2], nullptr);
    EXPECT_EQ(LevelManager::currentLevelIndex(), 0);
    EXPECT_EQ(LevelManager::currentStageIndex(), 0);
    EXPECT_EQ(LevelManager::CurrentPlaythroughCount(), 0);
}

TEST_F(PlayerManagerTest, HpWritesClampAtZeroAndPublishLossesFirst) {
    struct Case {
        float before;
        float written;
        float stored;
        std::vector<std::string> heard;
    };
    // Subscribers hear the stored value, not the written one: -5 over 500 is stored as 0 and heard
    // as "reduce 0", then "hp 0". A loss is judged after clamping, so -5 over 0 is no loss and
    // only "hp 0" is heard. Writing 600 is kept although the maximum reads 500, so capping a heal
    // is up to the caller. NaN is stored as 0.
    const Case cases[] = {
        {500, 120, 120, {"reduce 120", "hp 120"}},
        {500, 600, 600, {"hp 600"}},
        {500, -5, 0, {"reduce 0", "hp 0"}},
        {120, 120, 120, {"hp 120"}},
        {0, -5, 0, {"hp 0"}},
        {500, std::numeric_limits<float>::quiet_NaN(), 0, {"reduce 0", "hp 0"}},
    };
    for (const Case& c : cases) {
        // Planting the old value in the store bypasses the setter, so only the write under test is
        // heard.
        store().SetFloat("currentHP", c.before);
        std::vector<std::string> heard;
        // Both subscriptions append to the same list, so the order between the two subjects is
        // checked as well as the values.
        auto reduce = PlayerManager::reduceHPSubject.Subscribe(
            [&](float hp) { heard.push_back("reduce " + std::to_string(static_cast<int>(hp))); });
        auto hp = PlayerManager::currentHPSubject.Subscribe(
            [&](float value) { heard.push_back("hp " + std::to_string(static_cast<int>(value))); });
        PlayerManager::currentHP(c.written);
        // The callbacks hold a reference to this round's local list, so both must be disposed
        // before the round ends.
        reduce.Dispose();
        hp.Dispose();
        EXPECT_EQ(PlayerManager::currentHP(), c.stored) << c.before << " -> " << c.written;
        EXPECT_EQ(heard, c.heard) << c.before << " -> " << c.written;
    }
}

TEST_F(PlayerManagerTest, CoinAndShieldWritesPublishTheNewValue) {
    std::vector<int> coins;
    std::vector<int> shields;
    auto a = PlayerManager::coinSubject.Subscribe([&](int v) { coins.push_back(v); });
    auto b = PlayerManager::currentShieldCountSubject.Subscribe([&](int v) { shields.push_back(v); });
    PlayerManager::coin(250);
    PlayerManager::currentShieldCount(2);
    PlayerManager::maxHP(700);  // no subject of its own
    a.Dispose();
    b.Dispose();
    // A list of exactly one value also shows that each write publishes once and that the maxHP
    // write reaches neither subject.
    EXPECT_EQ(coins, std::vector<int>{250});
    EXPECT_EQ(shields, std::vector<int>{2});
    EXPECT_EQ(store().GetInt("coin"), 250);
    EXPECT_EQ(store().GetInt("currentShieldCount"), 2);
    EXPECT_EQ(PlayerManager::maxHP(), 700);
}

TEST_F(PlayerManagerTest, TrialWeaponTakesSlotZeroAndUnownedSlotsStayEmpty) {
    SmallCatalogue();
    store().SetInt("WeaponSlotCountKey", 2);
    store().SetString("currentWeapon0", "Coin A");
    store().SetString("currentWeapon1", "Coin B");
    store().SetString("currentWeapon2", "Piece A");  // not owned: ignored
    PlayerManager::CurrentTryWeapon(Weapon("Piece A"));
    // With two slots open, slot 0 shows the trial weapon over the stored "Coin A", slot 1 reads
    // its own key, and slot 2 is empty although its key still holds "Piece A".
    EXPECT_EQ(Names(PlayerManager::CurrentWeapons()), (std::vector<std::string>{"Piece A", "Coin B", ""}));

    // A slot written while the trial is on keeps the trial weapon in slot 0 and clears unowned names.
    PlayerManager::SetWeapon(Weapon("Coin A"), 1);
    EXPECT_EQ(store().GetString("currentWeapon0"), "Piece A");
    EXPECT_EQ(store().GetString("currentWeapon1"), "Coin A");
    EXPECT_EQ(store().GetString("currentWeapon2"), "");

    PlayerManager::ClearTryWeapons();
    EXPECT_EQ(PlayerManager::CurrentTryWeapon(), nullptr);
    // Ending the trial does not bring "Coin A" back to slot 0. SetWeapon wrote all three slots
    // while the trial was on, so "Piece A" is now the stored weapon there.
    EXPECT_EQ(Names(PlayerManager::CurrentWeapons()), (std::vector<std::string>{"Piece A", "Coin A", ""}));
}

TEST_F(PlayerManagerTest, BadSlotIndicesAndSlotCountsFailWithoutStoring) {
    SmallCatalogue();
    store().SetString("currentWeapon0", "Coin A");
    // These are the nearest indices on either side of the valid 0 to 2.
    for (int index : {-1, 3}) {
        EXPECT_THROW(PlayerManager::SetWeapon(Weapon("Coin B"), index), std::out_of_range) << index;
    }
    // The list must have an entry for all three slots, so two entries are refused as a whole.
    const WeaponData* two[] = {Weapon("Coin B"), nullptr};
    EXPECT_THROW(PlayerManager::CurrentWeapons(two), std::out_of_range);
    // Had the list been stored entry by entry before the length check, slot 0 would now hold "Coin
    // B". The old name and the absent second key show that the check comes first.
    EXPECT_EQ(store().GetString("currentWeapon0"), "Coin A");
    EXPECT_FALSE(store().HasKey("currentWeapon1"));
}

TEST_F(PlayerManagerTest, StoredValuesThatNoLongerFitReadAsTheFallbacks) {
    SmallCatalogue();
    // Each key holds the wrong type here: text where a number belongs, and a number where slot 0
    // expects a name. The trial weapon has the right type but names no record, so it reads as null
    // and does not take over slot 0.
    store().SetString("coin", "lots");
    store().SetString("currentHP", "full");
    store().SetString("WeaponSlotCountKey", "three");
    store().SetInt("currentWeapon0", 7);
    store().SetString("CurrentTryWeapon", "Removed Gun");
    EXPECT_EQ(PlayerManager::coin(), 0);
    EXPECT_EQ(PlayerManager::currentHP(), 500.0f);
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 1);
    EXPECT_EQ(PlayerManager::CurrentTryWeapon(), nullptr);
    EXPECT_EQ(Names(PlayerManager::CurrentWeapons()), (std::vector<std::string>{"Starter", "", ""}));

    // Weapon names a content update removed: slot 0 falls back to the initial weapon, others empty.
    store().SetInt("WeaponSlotCountKey", 3);
    store().SetString("currentWeapon0", "Removed Gun");
    store().SetString("currentWeapon1", "Removed Cannon");
    store().SetString("currentWeapon2", "Coin B");
    EXPECT_EQ(Names(PlayerManager::CurrentWeapons()), (std::vector<std::string>{"Starter", "", "Coin B"}));
    EXPECT_EQ(store().GetString("currentWeapon1"), "Removed Cannon");  // kept until the next write
}

TEST_F(PlayerManagerTest, BuffStringsReadPieceByPiece) {
    SmallCatalogue();
    struct Case {
        const char* stored;
        std::vector<std::string> read;
    };
    // The string is split at commas, and pieces that are empty or match no buff are skipped
    // without ending the read. Order and duplicates survive, so the same buff can count twice. In
    // "Buff A, Buff B" the second piece starts with a space and therefore matches nothing.
    const Case cases[] = {
        {"", {}},
        {"Buff A,,Buff A", {"Buff A", "Buff A"}},
        {"Buff B,Buff A", {"Buff B", "Buff A"}},
        {"Buff A,Removed Buff,Buff B", {"Buff A", "Buff B"}},
        {"Buff A, Buff B", {"Buff A"}},  // names match exactly
        {",", {}},
    };
    for (const Case& c : cases) {
        store().SetString("currentBuff", c.stored);
        EXPECT_EQ(Names(PlayerManager::CurrentBuffs()), c.read) << '"' << c.stored << '"';
    }
}

TEST_F(PlayerManagerTest, BuffsAreWrittenByAssetNameInOrder) {
    SmallCatalogue();
    store().SetString("currentBuff", "Buff B,Buff A");
    PlayerManager::Buffs buffs = PlayerManager::CurrentBuffs();
    // Repeating the first buff shows that writing keeps duplicates too: B, A becomes B, A, B,
    // joined by commas without spaces.
    buffs.push_back(buffs[0]);
    PlayerManager::CurrentBuffs(buffs);
    EXPECT_EQ(store().GetString("currentBuff"), "Buff B,Buff A,Buff B");
    PlayerManager::ClearBuffs();
    EXPECT_EQ(store().GetString("currentBuff"), "");
    EXPECT_TRUE(PlayerManager::CurrentBuffs().empty());
}

TEST_F(PlayerManagerTest, WeaponSlotsUnlockUpToThree) {
    std::vector<int> counts;
    // A fresh store has one slot, so two calls reach the limit of three and two more show that
    // further unlocks change nothing.
    for (int i = 0; i < 4; ++i) {
        PlayerManager::UnlockWeaponSlot();
        counts.push_back(PlayerManager::GetWeaponSlotCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 3, 3}));
}

TEST_F(PlayerManagerTest, EverySwitchHasAKeyOfItsOwn) {
    // Getter and setter share one overloaded name. The pointer types of these two fields select
    // the right overload when the table is filled.
    struct Switch {
        const char* name;
        bool (*read)();
        void (*write)(bool);
    };
    const Switch switches[] = {
        {"sound", PlayerManager::hasSound, PlayerManager::hasSound},
        {"haptic", PlayerManager::hasHaptic, PlayerManager::hasHaptic},
        {"green screen", PlayerManager::enabledGreenScreen, PlayerManager::enabledGreenScreen},
        {"guide", PlayerManager::isShowGuide, PlayerManager::isShowGuide},
    };
    for (const Switch& flipped : switches) {
        // Flips are not undone and add up from round to round, so each round compares with its own
        // snapshot, taken before the write, and not with the defaults.
        std::vector<bool> before;
        for (const Switch& s : switches) before.push_back(s.read());
        flipped.write(!flipped.read());
        for (std::size_t i = 0; i < std::size(switches); ++i) {
            // The flipped entry is recognised by its address, which works only because the outer
            // loop takes entries by reference.
            const bool expected = &switches[i] == &flipped ? !before[i] : before[i];
            EXPECT_EQ(switches[i].read(), expected) << "writing " << flipped.name << " changed " << switches[i].name;
        }
    }
    // Each switch was flipped once by the loop, and these two start on, so they end as 0.
    EXPECT_EQ(store().GetInt("hapticSwitch"), 0);
    EXPECT_EQ(store().GetInt("soundSwitch"), 0);
}

}  // namespace
}  // namespace gyre::testing
