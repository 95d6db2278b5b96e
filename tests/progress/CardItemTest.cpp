/*
 * Checks how cards are drawn and what taking them does to the player, on a small content set of
 * one starter weapon, two coin weapons and three buffs. Draws are random, so the tests repeat them
 * and check a range or collect the results in a set. Weapon cards come from a draw function of
 * their own and are tested apart from the item cards. Player values are set through PlayerManager
 * or the test's store before a draw or an Apply call, and read back afterwards.
 */
#include "progress/CardItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ProgressTest.h"
#include "progress/BuffData.h"
#include "progress/DataManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"

namespace gyre::testing {
namespace {

using Type = CardItem::CardItemType;
using Color = CardItem::CardColor;

class CardItemTest : public ProgressTest {
protected:
    // Enough draws that chance does not fail a test: for an even draw, missing one tenth of a
    // range 400 times running has a probability of 0.9^400, about 5e-19.
    static constexpr int kDraws = 400;

    CardItemTest() {
        WriteWeapon("Starter");
        OwnContent().Write("data/Weapon Cheap.json", R"({"type": "WeaponData", "name": "Cheap", "price": 100,
                                                          "WeaponColor": "Purple", "bulletPrefab": "PF B"})");
        OwnContent().Write("data/Weapon Dear.json", R"({"type": "WeaponData", "name": "Dear", "price": 900,
                                                         "WeaponColor": "Green", "bulletPrefab": "PF B"})");
        for (const char* buff : {"Buff A", "Buff B", "Buff C"}) WriteBuff(buff);
        // Dear stands before Cheap in the list, so a pick by list order would differ from a pick
        // by price.
        WriteGlobal(R"("initialWeapon": "record:Weapon Starter",
                       "coinWeapons": ["record:Weapon Dear", "record:Weapon Cheap"],
                       "buffs": ["record:Buff A", "record:Buff B", "record:Buff C"])");
    }
    // Points at the record held by the global data, so tests can tell buffs apart by address.
    static const BuffData* Buff(std::size_t i) { return DataManager::GlobalData().buffs[i].get(); }
    // A missing card fails the test but does not stop it; the shield card stands in so that the
    // caller still gets a value instead of reading an empty optional.
    static CardItem Draw(Type type, CardItem::Buffs exclude = {}) {
        std::optional<CardItem> card = CardItem::RandomCardItem(type, false, exclude);
        EXPECT_TRUE(card.has_value());
        return card.value_or(CardItem(Type::AddShield, 0, "", nullptr, nullptr, Color::Red));
    }
};

TEST_F(CardItemTest, CoinCardsScaleWithTheLastLevelsCoinReward) {
    struct Case {
        std::optional<int> levelCoin;
        int low, highExcluded;
        std::string info;
    };
    // The range runs from two to five times the last level's coins, upper end excluded: 300 gives
    // 600 to 1500. With no stored value the range is 200 to 500, the same as for 100 coins.
    const Case cases[] = {{300, 600, 1500, "600-1.5K"}, {std::nullopt, 200, 500, "200-500"},
                          {1000, 2000, 5000, "2K-5K"}};
    for (const Case& c : cases) {
        if (c.levelCoin) {
            PlayerManager::SetCurrentLevelCoin(*c.levelCoin);
        } else {
            // The case before has stored its own level coins, which would otherwise still be found
            // here.
            store().DeleteKey("CurrentLevelCoinKey");
        }
        // Both start just outside the range, on the opposite side, so the first valid draw
        // replaces them.
        int lowest = c.highExcluded, highest = c.low - 1;
        for (int i = 0; i < kDraws; ++i) {
            const CardItem card = Draw(Type::AddCoin);
            ASSERT_EQ(card.Info, c.info);
            EXPECT_EQ(card.Color, Color::Orange);
            lowest = std::min(lowest, card.Count);
            highest = std::max(highest, card.Count);
        }
        EXPECT_GE(lowest, c.low) << c.info;
        EXPECT_LT(highest, c.highExcluded) << c.info;
        // A tenth of the range is left as slack at either end: for 600 to 1500 the lowest draw
        // must be under 690 and the highest above 1410.
        EXPECT_LT(lowest, c.low + (c.highExcluded - c.low) / 10) << c.info;  // the whole range is used
        EXPECT_GT(highest, c.highExcluded - (c.highExcluded - c.low) / 10) << c.info;
    }
}

// Level coins large enough that two or five times them leave a stored coin count: the card's
// range holds at the largest count, never wraps to a negative one.
TEST_F(CardItemTest, HugeLevelCoinsGiveCardsAtTheLimitNotWrappedOnes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int levelCoin;
        std::int64_t low, highExcluded;
    };
    // Five times the level coins passes the int limit in all three cases, so the upper end is held
    // at kMax. Twice 500'000'000 and twice kMax / 3 still fit; twice kMax does not, so there the
    // lower end is held at kMax too and the range shrinks to that one count.
    for (const Case& c : {Case{500'000'000, 1'000'000'000, kMax}, Case{kMax / 3, 2LL * (kMax / 3), kMax},
                          Case{kMax, kMax, kMax}}) {
        PlayerManager::SetCurrentLevelCoin(c.levelCoin);
        for (int i = 0; i < 50; ++i) {
            const CardItem card = Draw(Type::AddCoin);
            EXPECT_GE(card.Count, c.low) << c.levelCoin;
            // When both ends are kMax, highExcluded - 1 lies below low, and the maximum of the two
            // still admits low itself.
            EXPECT_LE(card.Count, std::max(c.low, c.highExcluded - 1)) << c.levelCoin;
        }
    }
    // Taking such a card with coins already held keeps the largest count.
    PlayerManager::coin(kMax - 10);
    // The plain int sum of kMax - 10 and kMax would overflow.
    CardItem(Type::AddCoin, kMax, "", nullptr, nullptr, Color::Orange).Apply();
    EXPECT_EQ(PlayerManager::coin(), kMax);
}

TEST_F(CardItemTest, HpAndShieldCardsHaveTwoSizes) {
    struct Case {
        Type type;
        Color color;
        std::set<std::pair<int, std::string>> sizes;
    };
    const Case cases[] = {{Type::AddHP, Color::Green, {{25, "25%"}, {100, "100%"}}},
                          {Type::AddShield, Color::Blue, {{1, "+1"}, {3, "+3"}}}};
    for (const Case& c : cases) {
        // Count and text are kept as a pair, so comparing the sets catches a size that never came
        // up as well as a count shown with the other size's text.
        std::set<std::pair<int, std::string>> seen;
        for (int i = 0; i < kDraws; ++i) {
            const CardItem card = Draw(c.type);
            EXPECT_EQ(card.Color, c.color);
            EXPECT_EQ(card.Weapon, nullptr);
            EXPECT_EQ(card.Buff, nullptr);
            seen.insert({card.Count, card.Info});
        }
        EXPECT_EQ(seen, c.sizes);
    }
}

TEST_F(CardItemTest, ItemDrawsCoverTheirTypes) {
    struct Case {
        bool isBuy;
        std::set<Type> types;
    };
    // With isBuy set, neither coin nor buff cards may turn up; comparing whole sets catches an
    // extra type as well as a missing one.
    for (const Case& c : {Case{false, {Type::AddHP, Type::AddCoin, Type::AddShield, Type::Buff}},
                          Case{true, {Type::AddHP, Type::AddShield}}}) {
        std::set<Type> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(CardItem::RandomCardItem(c.isBuy, {})->Type);
        EXPECT_EQ(seen, c.types) << c.isBuy;
    }
    // The item draw makes no weapon cards, even when asked for them by type;
    // RandomWeaponStoreCardItem does that.
    EXPECT_FALSE(CardItem::RandomCardItem(Type::NewWeapon).has_value());
    EXPECT_FALSE(CardItem::RandomCardItem(Type::NewWeapon2).has_value());
}

TEST_F(CardItemTest, BuffCardsNeverRepeatHeldOrShownBuffs) {
    // One of the three buffs is held, which leaves exactly two for the two cards of a roll and
    // none for the third.
    PlayerManager::CurrentBuffs(std::vector<const BuffData*>{Buff(1)});
    for (int roll = 0; roll < 50; ++roll) {
        std::vector<const BuffData*> shown;
        for (int card = 0; card < 2; ++card) {
            const CardItem drawn = Draw(Type::Buff, shown);
            ASSERT_EQ(drawn.Type, Type::Buff);
            EXPECT_EQ(drawn.Color, Color::Red);
            EXPECT_NE(drawn.Buff, Buff(1));
            for (const BuffData* earlier : shown) EXPECT_NE(drawn.Buff, earlier);
            shown.push_back(drawn.Buff);
        }
        // Every buff held or shown: a shield card instead.
        const CardItem third = Draw(Type::Buff, shown);
        EXPECT_EQ(third.Type, Type::AddShield);
        EXPECT_TRUE(third.Info == "+1" || third.Info == "+3");
    }
}

TEST_F(CardItemTest, APlayerHoldingEveryBuffGetsShieldCards) {
    PlayerManager::CurrentBuffs(std::vector<const BuffData*>{Buff(0), Buff(1), Buff(2)});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Draw(Type::Buff).Type, Type::AddShield);
}

TEST_F(CardItemTest, HpCardsHealByPercentUpToTheMaximum) {
    struct Case {
        float hp;
        int percent;
        float after;
    };
    // The percentage is taken of the maximum of 500, not of the current value: 25% adds 125, so 0
    // becomes 125 and 100 becomes 225. From 480 the sum would be 605 and is cut to 500.
    for (const Case& c : {Case{480, 25, 500}, Case{100, 25, 225}, Case{100, 100, 500}, Case{0, 25, 125}}) {
        PlayerManager::currentHP(c.hp);
        CardItem(Type::AddHP, c.percent, "", nullptr, nullptr, Color::Green).Apply();
        EXPECT_EQ(PlayerManager::currentHP(), c.after) << c.hp << " + " << c.percent << "%";
    }
}

TEST_F(CardItemTest, ChosenCardsAddCoinsShieldsAndBuffs) {
    PlayerManager::coin(50);
    PlayerManager::currentShieldCount(1);
    CardItem(Type::AddCoin, 700, "", nullptr, nullptr, Color::Orange).Apply();
    CardItem(Type::AddShield, 3, "", nullptr, nullptr, Color::Blue).Apply();
    // Buff C is taken before Buff A, so the stored list shows that the order of taking is kept,
    // not the order of the catalogue.
    CardItem(Type::Buff, 0, "", nullptr, Buff(2), Color::Red).Apply();
    CardItem(Type::Buff, 0, "", nullptr, Buff(0), Color::Red).Apply();
    CardItem(Type::NewWeapon, 0, "", WeaponManager::GetWeapon("Cheap"), nullptr, Color::Purple).Apply();
    EXPECT_EQ(PlayerManager::coin(), 750);
    EXPECT_EQ(PlayerManager::currentShieldCount(), 4);
    EXPECT_EQ(store().GetString("currentBuff"), "Buff C,Buff A");
    EXPECT_EQ(WeaponManager::GetWeapon("Cheap")->CurrentLevel(), 0);  // weapon cards open the store instead
}

TEST_F(CardItemTest, WeaponCardsOfferTheCheapestUnacquiredCoinWeapons) {
    struct Case {
        const char* what;
        std::vector<std::string> owned;
        std::string first, second;
        Color firstColor, secondColor;
    };
    // With nothing owned, Cheap at 100 comes before Dear at 900. With only Dear left, the second
    // card is still made, but it carries no weapon and is red.
    const Case cases[] = {
        {"both unacquired", {}, "Cheap", "Dear", Color::Purple, Color::Green},
        {"exactly one unacquired", {"Cheap"}, "Dear", "", Color::Green, Color::Red},
    };
    for (const Case& c : cases) {
        // Clears the unlocks of the case before.
        store().DeleteAll();
        for (const std::string& name : c.owned) WeaponManager::UnlockWeapon(*WeaponManager::GetWeapon(name));
        const auto first = CardItem::RandomWeaponStoreCardItem(Type::NewWeapon);
        const auto second = CardItem::RandomWeaponStoreCardItem(Type::NewWeapon2);
        ASSERT_TRUE(first && second) << c.what;
        EXPECT_EQ(first->Weapon ? first->Weapon->name : "", c.first) << c.what;
        EXPECT_EQ(second->Weapon ? second->Weapon->name : "", c.second) << c.what;
        EXPECT_EQ(first->Color, c.firstColor) << c.what;
        EXPECT_EQ(second->Color, c.secondColor) << c.what;
        EXPECT_EQ(second->Type, Type::NewWeapon2);
    }
    // Cheap is still unlocked from the last case, so this leaves no coin weapon to offer and
    // neither card is made.
    WeaponManager::UnlockWeapon(*WeaponManager::GetWeapon("Dear"));
    EXPECT_FALSE(CardItem::RandomWeaponStoreCardItem(Type::NewWeapon).has_value());
    EXPECT_FALSE(CardItem::RandomWeaponStoreCardItem(Type::NewWeapon2).has_value());
    // Both weapons are on offer again, so the empty result below is due to the card type alone.
    store().DeleteAll();
    EXPECT_FALSE(CardItem::RandomWeaponStoreCardItem(Type::AddCoin).has_value());
}

}  // namespace
}  // namespace gyre::testing
