/*
 * Checks what a UICardItem displays for the different kinds of card, how its price button looks
 * against the player's coins, and when a tap on it raises its selection event. The fixture makes
 * one card from its template, records the type of each card raised and runs a frame before the
 * test body. The tests push new state into that same card case after case, so they also show that
 * a state leaves nothing behind for the next.
 */
#include "widgets/UICardItem.h"

#include <gtest/gtest.h>

#include "StoreTest.h"
#include "progress/BuffData.h"
#include "progress/TextUtils.h"
#include "widgets/UIWeaponStars.h"

namespace gyre::testing {
namespace {

class UICardItemTest : public StoreTest {
protected:
    UICardItemTest() {
        card = Make("UI Card Item").Get<UICardItem>();
        card->OnSelectedEvent.Subscribe([this](const CardItem& c) { raised.push_back(c.Type); });
        Frames(1);
    }
    // The amount is fixed at 25 with the text "25%", so an info text that differs from it must
    // come from the card's kind, as the buff's name does.
    static CardItem Card(CardItem::CardItemType type, const WeaponData* weapon = nullptr, const BuffData* buff = nullptr) {
        return CardItem(type, 25, "25%", weapon, buff, CardItem::CardColor::Orange);
    }
    UICardItem* card = nullptr;
    std::vector<CardItem::CardItemType> raised;
};

TEST_F(UICardItemTest, EachKindShowsItsTitleTextAndStars) {
    const auto* buff = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff B"));
    ASSERT_NE(buff, nullptr);
    struct Case {
        CardItem item;
        std::string title, info;
        int stars;
    };
    const std::vector<Case> cases = {
        {Card(CardItem::CardItemType::AddHP), TextUtils::Loc("card_hp"), "25%", 0},
        {Card(CardItem::CardItemType::AddCoin), TextUtils::Loc("card_coin"), "25%", 0},
        {Card(CardItem::CardItemType::AddShield), TextUtils::Loc("card_armor"), "25%", 0},
        {Card(CardItem::CardItemType::Buff, nullptr, buff), TextUtils::Loc("card_buff"), "Buff B", 0},
        {Card(CardItem::CardItemType::NewWeapon, &W("C300")), "C300", "25%", 2},
        {Card(CardItem::CardItemType::AddHP), TextUtils::Loc("card_hp"), "25%", 0},  // stars of a weapon card do not linger
    };
    // One widget takes the cases in order, which is why the hit point card comes again after the
    // weapon card: its star count must drop from 2 back to 0.
    for (const Case& c : cases) {
        card->cardItem(c.item);
        EXPECT_EQ(card->title->Value(), c.title);
        EXPECT_EQ(card->subTitle->Value(), c.info);
        EXPECT_EQ(card->weaponStars->StarCount(), c.stars);
    }
}

TEST_F(UICardItemTest, APriceGreysTheButtonWhenThePlayerCannotPay) {
    struct Case {
        int coins, price;
        bool white;
        std::string text;
    };
    // Having exactly the price is enough (800 of 800 is white), one coin less greys the button,
    // and 1500 is shortened to "1.5K".
    for (const Case& c : std::vector<Case>{{800, 800, true, "800"}, {799, 800, false, "800"}, {0, 1500, false, "1.5K"}}) {
        PlayerManager::coin(c.coins);
        card->showAdButton(false);
        card->coin(c.price);
        EXPECT_TRUE(Shown(&card->adButton->object()));
        EXPECT_EQ(card->buttonText->Value(), c.text);
        const float expected = c.white ? 1.0f : UICardItem::kGrey;
        EXPECT_FLOAT_EQ(card->adButton->color.r, expected);
        // Alpha follows the same factor as the colour, so a greyed button is more transparent as
        // well as darker.
        EXPECT_FLOAT_EQ(card->adButton->color.a, expected);
    }
}

TEST_F(UICardItemTest, ATapRaisesTheCardUnlessItsFaceIsHiddenOrItsAdvertIsDisabled) {
    struct Case {
        bool faceShown, adDisabled, showAd, raises;
    };
    // A disabled advert blocks the tap only while the card asks for one: with adDisabled set,
    // showAd false still raises and showAd true does not. A hidden face blocks it with both flags
    // clear.
    const std::vector<Case> cases = {
        {true, false, false, true}, {true, false, true, true},  {true, true, false, true},
        {true, true, true, false},  {false, false, false, false},
    };
    card->cardItem(Card(CardItem::CardItemType::AddCoin));
    for (const Case& c : cases) {
        raised.clear();
        card->content->SetActive(c.faceShown);
        card->adDisabled(c.adDisabled);
        card->showAdButton(c.showAd);
        Tap(*card);
        EXPECT_EQ(raised.size(), c.raises ? 1u : 0u) << c.faceShown << c.adDisabled << c.showAd;
    }
}

TEST_F(UICardItemTest, SelectShowsTheTakenBadge) {
    card->cardItem(Card(CardItem::CardItemType::AddShield));
    EXPECT_FALSE(card->IsSelect());
    card->Select();
    EXPECT_TRUE(card->IsSelect());
    EXPECT_TRUE(Shown(card->ownedObject.get()));
}

}  // namespace
}  // namespace gyre::testing
