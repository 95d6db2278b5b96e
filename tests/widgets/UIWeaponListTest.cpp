/*
 * Drives the store's weapon list through taps and simulated time, then checks what the player
 * would see against what is stored. A test first sets coins, owned weapons and slots through
 * PlayerManager and WeaponManager, then opens the list, since the list is expected to show that
 * state on its own. Taps go to list items, slots, the purchase, equip and ad buttons, and the
 * popup, with waits in between for slides and fades. Expected results are read both from the
 * widgets and from the managers, so a change that reaches only one of them fails.
 */
#include "widgets/UIWeaponList.h"

#include <gtest/gtest.h>

#include "StoreTest.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "widgets/UIPurchaseButton.h"
#include "widgets/UIWeaponItem.h"
#include "widgets/UIWeaponListBounsPopup.h"
#include "widgets/UIWeaponStars.h"

namespace gyre::testing {
namespace {

// Each helper below works on `list`, so a test must call Open, or assign `list` itself as the
// scene test does, before using them.
class UIWeaponListTest : public StoreTest {
protected:
    // The store slid in, as the screen controller opens it, with `weapon` selected.
    UIWeaponList& Open(const char* weapon = nullptr) {
        platform::SceneObject& root = Make("UI Weapon List");
        list = root.Get<UIWeaponList>();
        root.Get<TweenPosition>()->In();
        // Selected while the panel is still sliding in; the wait below covers both the slide and
        // the selection.
        if (weapon) list->selectedWeapon(&W(weapon));
        Seconds(0.8f);
        return *list;
    }
    // Finds the item by its weapon's name, passing over items that hold none. A miss is recorded
    // as a failure and the first item is returned, only so that there is a reference to give back;
    // the list must not be empty then.
    UIWeaponItem& Item(const std::string& name) {
        for (UIWeaponItem* item : list->ListItems()) {
            if (item->weapon() && item->weapon()->name == name) return *item;
        }
        ADD_FAILURE() << "no list item for " << name;
        return *list->ListItems().front();
    }
    // A tap on the list item, then the wait while the panel slides in.
    void Select(const std::string& name) {
        Tap(Item(name));
        Seconds(0.5f);
    }
    UIWeaponItem& Slot(int i) { return *list->currentWeaponItems[i].get(); }
    platform::SceneObject& Child(const std::string& path) {
        platform::SceneObject* found = list->object().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    UIWeaponListBounsPopup& Popup() { return *list->bounsPopup.get(); }
    // Reads the stored setting rather than the widget, with an empty string for a slot that was
    // never filled.
    std::string SlotName(int i) { return platform::Settings::Current().GetString(PlayerManager::WeaponSlotKey(i), ""); }

    UIWeaponList* list = nullptr;
};

TEST_F(UIWeaponListTest, ListsTheInitialWeaponThenCoinAndPieceWeaponsInTurnByPrice) {
    Open();
    std::vector<std::string> names;
    for (UIWeaponItem* item : list->ListItems()) names.push_back(item->weapon()->name);
    // Coin and piece weapons alternate, each kind by rising price: C100, P1, C300, P2. The piece
    // weapons run out there, so C500 follows alone.
    EXPECT_EQ(names, (std::vector<std::string>{"Starter", "C100", "P1", "C300", "P2", "C500"}));
}

// Only the first two weapons not owned, in list order, can be looked at for sale; later ones are locked.
// A scene loaded with the store in it, as the home scene holds it.
TEST_F(UIWeaponListTest, TheSlotRowShowsItsWeaponsStarsInALoadedScene) {
    content.Write("scenes/Test Store.json", R"({"name": "Test Store", "children": [{"name": "Store Canvas",
        "components": [{"type": "Canvas"}], "children": [{"template": "UI Weapon List", "name": "Weapon List"}]}]})");
    WeaponManager::UnlockWeapon(W("P2"));
    // Stored before the scene is built, so the slot can show P2 only by reading the saved state;
    // no equip tap takes part.
    PlayerManager::SetWeapon(&W("P2"), 0);
    auto built = platform::Assets::BuildScene(world, "Test Store");
    ASSERT_TRUE(built.ok());
    list = built.value().front()->Find("Weapon List")->Get<UIWeaponList>();
    list->Get<TweenPosition>()->In();
    Seconds(0.8f);
    EXPECT_EQ(Slot(0).weapon(), &W("P2"));
    EXPECT_EQ(Slot(0).stars->StarCount(), 4);
    // Four stars are counted, so index 3 is the last of them and must be visible, not merely
    // counted.
    EXPECT_TRUE(Shown(Slot(0).stars->stars[3].get()));
    EXPECT_EQ(list->ListItems().size(), 6u);
}

TEST_F(UIWeaponListTest, LocksEveryNotOwnedWeaponAfterTheFirstTwo) {
    struct Case {
        std::vector<std::string> owned;
        std::vector<std::string> open, locked;
    };
    // The two open places move along as weapons are bought. With C100 owned, the first two not
    // owned are P1 and C300, which leaves P2 and C500 locked. The Starter takes up neither place.
    const std::vector<Case> cases = {
        {{}, {"C100", "P1"}, {"C300", "P2", "C500"}},
        {{"C100"}, {"P1", "C300"}, {"P2", "C500"}},
        {{"C100", "P1", "C300"}, {"P2", "C500"}, {}},
    };
    for (const Case& c : cases) {
        // Ownership is kept in the settings, so without this a weapon unlocked for one case would
        // still be owned in the next.
        platform::Settings::Current().DeleteAll();
        for (const std::string& name : c.owned) WeaponManager::UnlockWeapon(W(name));
        Open();
        for (const std::string& name : c.open) {
            EXPECT_FALSE(Item(name).isLocked) << name;
            EXPECT_FALSE(Shown(Item(name).lockObject.get())) << name;
            // Coin weapons on sale show their price; piece weapons never do.
            EXPECT_EQ(Shown(Item(name).buy.get()), W(name).IsCoinWeapon()) << name;
        }
        for (const std::string& name : c.locked) {
            EXPECT_TRUE(Item(name).isLocked) << name;
            EXPECT_TRUE(Shown(Item(name).lockObject.get())) << name;
            EXPECT_FALSE(Shown(Item(name).buy.get())) << name;
        }
        for (const std::string& name : c.owned) EXPECT_EQ(Item(name).stars->StarCount(), W(name).starLevel) << name;
        // Every case opens a list of its own, built after its settings are in place, so the
        // previous one is removed first.
        world.Destroy(list->object());
        Frames(1);
    }
}

TEST_F(UIWeaponListTest, ALockedWeaponShowsNoPriceAndTappingBuyOnlyShowsTheTip) {
    // Far more than the weapon costs, so only the lock can be what stops the purchase.
    PlayerManager::coin(10000);
    Open();
    Select("C500");
    ASSERT_EQ(list->selectedWeapon(), &W("C500"));
    EXPECT_TRUE(list->selectedWeaponIsLocked);
    EXPECT_EQ(list->purchaseButton->priceText->Value(), "???");
    EXPECT_TRUE(Shown(list->purchaseButton->needUnlockMoreWeaponTip.get()));
    Tap(*list->purchaseButton);
    Seconds(0.3f);
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("C500")), 0);
    EXPECT_EQ(PlayerManager::coin(), 10000);
    // The tip fades in, so its opacity is checked; 0.3 seconds after the tap it must be more than
    // half visible.
    EXPECT_GT(list->needUnlockMoreWeaponTip->object().Get<platform::ui::CanvasGroup>()->alpha, 0.5f);
}

TEST_F(UIWeaponListTest, BuyingWithTooFewCoinsOffersTwiceTheLevelCoinAndBuysNothing) {
    // The offer is twice this amount: 250 gives the 500 expected in the popup.
    PlayerManager::SetCurrentLevelCoin(250);
    // One coin short of C100's price of 100, the closest balance that must still be refused.
    PlayerManager::coin(99);
    Open();
    Select("C100");
    EXPECT_EQ(list->purchaseButton->priceText->Value(), "$100");
    EXPECT_TRUE(Shown(list->purchaseButton->notBG.get()));
    Tap(*list->purchaseButton);
    Seconds(0.5f);
    ASSERT_TRUE(Shown(&Popup().object()));
    EXPECT_EQ(Popup().coin, 500);
    EXPECT_EQ(Popup().coinText->Value(), "$500");
    Tap(Child("Bouns Popup/Panel/Close"));
    Seconds(0.5f);
    EXPECT_FALSE(Shown(&Popup().object()));
    // Closing the popup pays nothing out and leaves the balance as it was.
    EXPECT_EQ(PlayerManager::coin(), 99);
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("C100")), 0);
}

// The price of 100 leaves 50 of the 150 coins. Owning C100 also moves the open places on: they
// were C100 and P1, and become P1 and C300.
TEST_F(UIWeaponListTest, BuyingWithEnoughCoinsTakesThePriceAndOwnsTheWeapon) {
    PlayerManager::coin(150);
    Open();
    Select("C100");
    EXPECT_TRUE(Shown(list->purchaseButton->canBG.get()));
    Tap(*list->purchaseButton);
    EXPECT_EQ(PlayerManager::coin(), 50);
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("C100")), 1);
    Frames(1);
    EXPECT_FALSE(Shown(&list->purchaseButton->object()));
    EXPECT_TRUE(Shown(list->equipItButonn.get()));
    EXPECT_FALSE(Shown(Item("C100").buy.get()));
    EXPECT_EQ(Item("C100").stars->StarCount(), 1);
    // The next weapon not owned comes off the lock.
    EXPECT_FALSE(Item("C300").isLocked);
}

TEST_F(UIWeaponListTest, LockedSlotsShowTheirPricesAndATapBuysTheNextSlotInOrder) {
    struct Case {
        int slots, coins, tapped;
        int charged, slotsAfter;
        bool offer;
    };
    // The second slot costs 900 and the third 3400, whichever locked slot is tapped. The last two
    // rows are one coin short, so nothing is charged, the slot count stays and the coin offer
    // opens instead.
    const std::vector<Case> cases = {
        {1, 1000, 2, 900, 2, false},  // the far slot sells the next one, at its price
        {1, 1000, 1, 900, 2, false},
        {2, 3400, 2, 3400, 3, false},
        {1, 899, 1, 0, 1, true},
        {2, 3399, 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        platform::Settings::Current().DeleteAll();
        while (PlayerManager::GetWeaponSlotCount() < c.slots) PlayerManager::UnlockWeaponSlot();
        PlayerManager::coin(c.coins);
        Open();
        // Only with a single slot are both others still locked and showing a price. The larger one
        // is abbreviated, 3400 as $3.4K.
        if (c.slots == 1) {
            EXPECT_EQ(Slot(1).buyCoinText->Value(), "$900");
            EXPECT_EQ(Slot(2).buyCoinText->Value(), "$3.4K");
        }
        EXPECT_TRUE(Shown(&Slot(c.tapped).unlockSoltImage->object()));
        Tap(Slot(c.tapped));
        Seconds(0.5f);
        EXPECT_EQ(PlayerManager::coin(), c.coins - c.charged) << c.slots << " slots, tap " << c.tapped;
        EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), c.slotsAfter);
        EXPECT_EQ(Shown(&Popup().object()), c.offer);
        // Slots unlock from the left, so a slot is locked exactly when its index has reached the
        // count: with 2 slots, only index 2 is.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).isLock(), i >= c.slotsAfter) << i;
        world.Destroy(list->object());
        Frames(1);
    }
}

// Equipping takes two taps: the button puts the slots into switch mode, then the tapped slot
// receives the selected weapon and the mode ends for all slots. C100 must be owned for the equip
// button to appear.
TEST_F(UIWeaponListTest, EquipPutsTheSelectedWeaponIntoABoughtSlotEvenAnEmptyOne) {
    PlayerManager::UnlockWeaponSlot();
    WeaponManager::UnlockWeapon(W("C100"));
    Open("C100");
    ASSERT_TRUE(Shown(list->equipItButonn.get()));
    EXPECT_EQ(Slot(1).weapon(), nullptr);
    Tap(*list->equipItButonn);
    EXPECT_TRUE(Shown(list->cancelButonn.get()));
    EXPECT_TRUE(Shown(&Slot(1).switchImage->object()));
    Tap(Slot(1));
    EXPECT_EQ(PlayerManager::CurrentWeapons()[1], &W("C100"));
    EXPECT_EQ(Slot(1).weapon(), &W("C100"));
    EXPECT_FALSE(Shown(list->cancelButonn.get()));
    EXPECT_FALSE(Shown(list->equipItButonn.get())) << "the weapon is in a slot now";
    EXPECT_FALSE(Slot(0).waitSwitch());
    EXPECT_TRUE(Shown(Item("C100").equipped.get()));
}

TEST_F(UIWeaponListTest, ALockedSlotTakesNoWeaponAndSellsNothingInEquipMode) {
    WeaponManager::UnlockWeapon(W("C100"));
    // Enough for the next slot at 900, so an unchanged balance shows that equip mode, not a lack
    // of coins, kept the slot from being sold.
    PlayerManager::coin(5000);
    Open("C100");
    Tap(*list->equipItButonn);
    Tap(Slot(2));
    EXPECT_EQ(SlotName(2), "");
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 1);
    EXPECT_EQ(PlayerManager::coin(), 5000);
    EXPECT_FALSE(Shown(list->cancelButonn.get()));
    EXPECT_FALSE(Slot(2).waitSwitch());
}

TEST_F(UIWeaponListTest, SelectingAnotherWeaponEndsEquipModeAndASlotTapThenOnlySelects) {
    PlayerManager::UnlockWeaponSlot();
    WeaponManager::UnlockWeapon(W("C100"));
    Open("C100");
    Tap(*list->equipItButonn);
    Tap(Item("Starter"));
    EXPECT_FALSE(Slot(0).waitSwitch());
    EXPECT_FALSE(Shown(list->cancelButonn.get()));
    // Selects C100 again so the slot tap has something to change. The tap on the item already
    // selected the Starter, and without this line the check below would hold even if the slot did
    // nothing.
    list->selectedWeapon(&W("C100"));
    Tap(Slot(0));
    EXPECT_EQ(list->selectedWeapon(), &W("Starter"));
    EXPECT_EQ(PlayerManager::CurrentWeapons()[1], nullptr);
}

TEST_F(UIWeaponListTest, SelectingTheSelectedWeaponAgainChangesNothing) {
    WeaponManager::UnlockWeapon(W("C100"));
    Open("C100");
    Tap(*list->equipItButonn);
    // Goes through the same setter that ends equip mode for a different weapon; for the weapon
    // already selected it must return without resetting anything.
    list->selectedWeapon(&W("C100"));
    EXPECT_TRUE(Slot(0).waitSwitch()) << "equip mode survives a selection of the same weapon";
    EXPECT_EQ(list->weaponNameText->Value(), "C100");
    EXPECT_EQ(list->bulletDamageText->Value(), "37");
    EXPECT_EQ(list->fireIntervalText->Value(), "0.25");
}

TEST_F(UIWeaponListTest, APieceWeaponUnlocksOnlyOnAVerifiedReward) {
    // Leaves P1 at level -1: ready to be unlocked by a video but not yet owned. A verified reward
    // then takes it to 1.
    WeaponManager::UnlockPieceWeapon(W("P1"));
    Open();
    UIWeaponItem& item = Item("P1");
    EXPECT_TRUE(item.showAd);
    EXPECT_TRUE(Shown(item.ad.get()));
    // A fresh item from the template supplies the picture to compare with, so the test does not
    // depend on which one the template names.
    const std::string templatePicture = Make("UI Weapon Item").Get<UIWeaponItem>()->weaponImage->sprite.name;
    EXPECT_EQ(item.weaponImage->sprite.name, templatePicture) << "the template's own picture stays";
    EXPECT_NE(item.weaponImage->sprite.name, W("P1").imageSprite);
    EXPECT_EQ(item.stars->StarCount(), 3);
    Select("P1");
    ASSERT_TRUE(Shown(list->adButton.get()));
    EXPECT_FALSE(Shown(&list->purchaseButton->object()));

    // With no video ready the tap earns no reward, so the level must stay at -1 and the button
    // must remain usable for the second try.
    VideoReady(false);
    Tap(*list->adButton);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("P1")), -1);

    VideoReady(true);
    Tap(*list->adButton);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("P1")), 1);
    EXPECT_FALSE(Item("P1").showAd);
    EXPECT_TRUE(Shown(list->equipItButonn.get()));
}

TEST_F(UIWeaponListTest, TheCoinOfferGrantsItsCoinsOnlyOnAVerifiedRewardAndRefreshesThePrices) {
    PlayerManager::coin(50);
    Open("C100");
    Tap(*list->purchaseButton);
    Seconds(0.5f);
    ASSERT_TRUE(Shown(&Popup().object()));
    VideoReady(false);
    Tap(Child("Bouns Popup/Panel/Get"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PlayerManager::coin(), 50);
    // The popup stays open after a failed video, which is what lets the second tap on Get happen.
    EXPECT_TRUE(Shown(&Popup().object()));
    VideoReady(true);
    Tap(Child("Bouns Popup/Panel/Get"));
    ASSERT_TRUE(Settle());
    Seconds(0.5f);
    // The offer adds 200 to the 50 coins. That covers C100's price of 100, so the button must
    // change to its affordable background without the weapon being selected again.
    EXPECT_EQ(PlayerManager::coin(), 250);
    EXPECT_FALSE(Shown(&Popup().object()));
    EXPECT_TRUE(Shown(list->purchaseButton->canBG.get())) << "the price is coloured against the new balance";
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("C100")), 0) << "the offer buys nothing by itself";
}

}  // namespace
}  // namespace gyre::testing
