/*
 * Plays through the card selection page: it deals a hand of three, gives the first card free,
 * offers the rest for a video, and can deal a new hand for a video too. Most tests open the page,
 * often overwrite the random hand with known cards, tap, and then read the player's totals and
 * which buttons show. Where a video is involved, its availability is set before the tap and Settle
 * is awaited before the result is checked. The page pointer used by the helpers is set by Open, so
 * Open must come first.
 */
#include "widgets/UISelectItem.h"

#include <gtest/gtest.h>

#include <set>

#include "StoreTest.h"
#include "progress/BuffData.h"
#include "screens/UIPage.h"
#include "widgets/UICardItem.h"

namespace gyre::testing {
namespace {

class UISelectItemTest : public StoreTest {
protected:
    // The page brought in as the bonus scene does: made inactive, then shown.
    UISelectItem& Open() {
        platform::SceneObject& root = Make("UI Select Item");
        root.SetActive(false);
        page = root.Get<UISelectItem>();
        root.Get<UIPage>()->In();
        Seconds(0.5f);
        return *page;
    }
    std::vector<UICardItem*> Cards() { return page->Cards(); }
    platform::SceneObject& Child(const std::string& path) {
        platform::SceneObject* found = page->object().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Every card of the hand made a shield card of `count`, so what a take grants is known.
    void Shields(int count) {
        // Replacing the contents keeps the dealt widgets and what the page has hooked to them, so
        // taps still run through the page while the grant no longer depends on chance.
        for (UICardItem* card : Cards()) {
            card->cardItem(CardItem(CardItem::CardItemType::AddShield, count, "+" + std::to_string(count), nullptr,
                                    nullptr, CardItem::CardColor::Blue));
        }
    }
    int Taken() {
        int taken = 0;
        for (UICardItem* card : Cards()) taken += card->IsSelect() ? 1 : 0;
        return taken;
    }

    UISelectItem* page = nullptr;
};

TEST_F(UISelectItemTest, OpeningDealsThreeFreeCardsWithTheContinueButtonHidden) {
    Open();
    ASSERT_EQ(Cards().size(), 3u);
    for (UICardItem* card : Cards()) {
        ASSERT_TRUE(card->cardItem().has_value());
        EXPECT_FALSE(card->showAdButton());
        EXPECT_FALSE(Shown(&card->adButton->object()));
        EXPECT_FALSE(card->IsSelect());
    }
    EXPECT_FALSE(Shown(page->continueButton.get()));
    EXPECT_TRUE(Shown(page->rollButton.get()));
}

TEST_F(UISelectItemTest, AHandNeverShowsTheSameBuffTwice) {
    Open();
    int buffCards = 0;
    // Hands are random, so one proves little; 60 hands of three give 180 cards, and the count
    // after the loop guards against passing because hardly any buff was dealt.
    for (int hand = 0; hand < 60; ++hand) {
        page->Roll();
        Frames(1);
        std::set<const BuffData*> seen;
        for (UICardItem* card : Cards()) {
            if (card->cardItem()->Type != CardItem::CardItemType::Buff) continue;
            ++buffCards;
            // insert reports false in second when the buff is already in the set, which compares
            // records by address.
            EXPECT_TRUE(seen.insert(card->cardItem()->Buff).second) << "hand " << hand;
        }
    }
    EXPECT_GT(buffCards, 30) << "buff cards were dealt at all";
}

TEST_F(UISelectItemTest, TheFirstTapTakesACardFreeAndOffersTheOthersForAVideo) {
    Open();
    Shields(3);
    Tap(*Cards()[1]);
    EXPECT_EQ(PlayerManager::currentShieldCount(), 3);
    EXPECT_TRUE(Cards()[1]->IsSelect());
    EXPECT_EQ(Taken(), 1);
    EXPECT_TRUE(Cards()[0]->showAdButton());
    EXPECT_TRUE(Cards()[2]->showAdButton());
    EXPECT_FALSE(Cards()[1]->showAdButton());
    EXPECT_TRUE(Shown(page->continueButton.get()));
    EXPECT_FALSE(Shown(page->rollButton.get()));
    // A taken card cannot be taken again.
    Tap(*Cards()[1]);
    EXPECT_EQ(PlayerManager::currentShieldCount(), 3);
}

TEST_F(UISelectItemTest, AnAdvertCardIsTakenOnlyWhenItsVideoIsGranted) {
    Open();
    Shields(1);
    Tap(*Cards()[0]);
    // Without a video the tap must change nothing: the total stays at the 1 shield of the free
    // card, and rises to 2 once the video is granted.
    VideoReady(false);
    Tap(*Cards()[2]);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Cards()[2]->IsSelect());
    EXPECT_EQ(PlayerManager::currentShieldCount(), 1);

    VideoReady(true);
    Tap(*Cards()[2]);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Cards()[2]->IsSelect());
    EXPECT_EQ(PlayerManager::currentShieldCount(), 2);
    EXPECT_TRUE(Cards()[1]->showAdButton()) << "the last card is still offered";
    EXPECT_FALSE(Cards()[2]->showAdButton());
}

TEST_F(UISelectItemTest, AGrantedRefreshDealsThreeNewCardsAndResetsNothingElse) {
    // An odd balance set before opening, so that a refresh which charged or reset coins would
    // show.
    PlayerManager::coin(70);
    Open();
    const std::vector<UICardItem*> before = Cards();
    VideoReady(false);
    Tap(Child("Roll"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Cards(), before) << "no new hand without the reward";

    VideoReady(true);
    Tap(Child("Roll"));
    ASSERT_TRUE(Settle());
    const std::vector<UICardItem*> after = Cards();
    ASSERT_EQ(after.size(), 3u);
    for (UICardItem* card : after) {
        // The old hand is compared by address alone; its cards are not dereferenced after the new
        // deal, when they may no longer exist.
        EXPECT_EQ(std::count(before.begin(), before.end(), card), 0);
        EXPECT_FALSE(card->showAdButton());
    }
    EXPECT_EQ(PlayerManager::coin(), 70);
    EXPECT_TRUE(Shown(page->rollButton.get()));
    EXPECT_FALSE(Shown(page->continueButton.get()));
}

TEST_F(UISelectItemTest, AHitPointCardAtFullHealthLeavesTheMaximum) {
    Open();
    // A card worth 100% at full health would overshoot if it were simply added, so the result has
    // to be held at the maximum.
    Cards()[0]->cardItem(CardItem(CardItem::CardItemType::AddHP, 100, "100%", nullptr, nullptr, CardItem::CardColor::Green));
    Tap(*Cards()[0]);
    EXPECT_EQ(PlayerManager::currentHP(), static_cast<float>(PlayerManager::maxHP()));
}

TEST_F(UISelectItemTest, ContinueRaisesTheEventTheScreenListensTo) {
    Open();
    int continued = 0;
    page->OnContinueEvent.AddListener([&] { ++continued; });
    // The Continue button stays hidden until a card has been taken, so this tap has to come first.
    Tap(*Cards()[0]);
    Tap(Child("Continue"));
    EXPECT_EQ(continued, 1);
}

TEST_F(UISelectItemTest, TheTipPulsesEachCardInTurnAfterTwoSeconds) {
    Open();
    // Open has already used up 0.5 s, so this reaches 1.9 s, just short of the tip. The next wait
    // makes it 2.1 s, with the first card pulsing, and the last makes it 3.2 s, when the third has
    // its turn.
    Seconds(1.4f);
    for (UICardItem* card : Cards()) EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    Seconds(0.2f);
    EXPECT_GT(Cards()[0]->transform().localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(Cards()[2]->transform().localScale().x, 1.0f);
    Seconds(1.1f);
    EXPECT_GT(Cards()[2]->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace gyre::testing
