// The store, its cards and the options page as the shipped screens hold them, played through the
// pointer: the home page's weapon list, the success store's cards, and logging out.
#include <gtest/gtest.h>

#include "GameScreens.h"
#include "platform/os/Os.h"
#include "platform/ui/Text.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"
#include "tween/TweenPosition.h"
#include "widgets/UICardItem.h"
#include "widgets/UIWeaponItem.h"
#include "widgets/UIWeaponList.h"
#include "widgets/UIWeaponListBounsPopup.h"

namespace gyre::testing {
namespace {

class UIGameStoreTest : public GameScreens {
protected:
    // The quit request is shared by all tests in the process, so it is cleared on both sides of
    // each one.
    UIGameStoreTest() { platform::Os::Reset(); }
    ~UIGameStoreTest() override { platform::Os::Reset(); }

    UIWeaponList& List() { return *ui().areaWeaponList->Get<UIWeaponList>(); }
    // Both halves are needed: the list's object must be active and its state must be the open one.
    bool ListShown() { return ui().areaWeaponList->object().activeInHierarchy() && ui().areaWeaponList->State(); }
    // A click on the object's centre, wherever it sits below the UI root.
    void Tap(const platform::SceneObject& control) {
        // A frame runs first so that the rectangle is read after pending changes have reached the
        // layout. The press and the release then take a frame each, as in Click.
        Step();
        const auto* rect = control.Get<platform::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
        Step(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Step(platform::InputEvent::PointerUp(at));
    }
    // The success store's card widgets that are up.
    std::vector<UICardItem*> StoreCards() {
        std::vector<UICardItem*> shown;
        // The false argument leaves out inactive widgets, so a hidden card is not counted.
        ui().successStoreTransform->GetAllInChildren(shown, false);
        return shown;
    }
    void WinFirstLevel() {
        StartLevel();
        level().EnemyKillCount(level().EnemyCount());
        level().VehicleDestroyCount(level().VehicleCount());
        Steps(3);
        ASSERT_TRUE(Shown(ui().storePage));
        StepSeconds(1);
    }
};

TEST_F(UIGameStoreTest, TheHomeWeaponsControlSlidesTheStoreInWithTheWholeCatalogue) {
    Load("SC Start");
    StepSeconds(0.5f);
    Click("Page Menu/Weapons");
    StepSeconds(0.8f);
    ASSERT_TRUE(ListShown());
    // The 1 stands for the initial weapon, which is in neither the coin list nor the piece list.
    const std::size_t catalogue = 1 + WeaponManager::coinWeapons().size() + WeaponManager::debrisWeapons().size();
    EXPECT_EQ(List().ListItems().size(), catalogue);
    UIWeaponItem* second = List().ListItems()[1];
    Tap(second->object());
    EXPECT_EQ(List().selectedWeapon(), second->weapon());
}

TEST_F(UIGameStoreTest, WithOneCoinWeaponLeftTheStoreShowsOneCardAndItOpensTheListOnThatWeapon) {
    const WeaponManager::Weapons coins = WeaponManager::coinWeapons();
    ASSERT_GE(coins.size(), 2u);
    // Stops one short of the end. The list is in price order, so with three weapons the first two
    // are unlocked and the dearest is left.
    for (std::size_t i = 0; i + 1 < coins.size(); ++i) WeaponManager::UnlockWeapon(*coins[i]);
    const WeaponData& last = *coins.back();
    // The balance must cover the price: an affordable card opens the weapon list, while one the
    // player cannot pay for brings up the coin bonus instead.
    PlayerManager::coin(last.price);  // with the level's reward on top
    WinFirstLevel();
    const std::vector<UICardItem*> cards = StoreCards();
    ASSERT_EQ(cards.size(), 1u) << "the second card has no weapon and stays hidden";
    ASSERT_TRUE(cards[0]->cardItem().has_value());
    // Compared by address: the card must hold the catalogue's own record, not another with the
    // same name.
    EXPECT_EQ(cards[0]->cardItem()->Weapon, &last);
    EXPECT_EQ(cards[0]->coin(), last.price);
    Tap(cards[0]->object());
    StepSeconds(0.8f);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List().selectedWeapon(), &last);
}

// Two cards at full size: every text at least 28 units, the card and its price at least 88 units
// tall, clear of the coin offer above and of Continue below.
TEST_F(UIGameStoreTest, TheSuccessStoreCardsReadAndTakeAFingerClearOfTheOtherControls) {
    WinFirstLevel();
    const std::vector<UICardItem*> cards = StoreCards();
    ASSERT_EQ(cards.size(), 2u);
    const ScreenBox multiply = BoxOf(*Control("Page Succeeded/Multiply"));
    const ScreenBox next = BoxOf(*Control("Page Succeeded/Store/Continue"));
    // A collapsed coin offer would leave the overlap check against it without meaning.
    ASSERT_GT(multiply.Height(), 0);
    for (UICardItem* card : cards) {
        const auto& rect = *card->Get<platform::ui::RectTransform>();
        const std::string name = card->cardItem() && card->cardItem()->Weapon ? card->cardItem()->Weapon->name : "?";
        // Turns pixels into units of a 1080 tall screen. On this 720 pixel screen the factor is
        // 1.5, so 88 units need about 59 pixels.
        EXPECT_GE(BoxOf(rect).Height() * 1080.0f / platform::Screen::height(), 88.0f) << name;
        EXPECT_FALSE(BoxOf(rect).Overlaps(multiply)) << name;
        EXPECT_FALSE(BoxOf(rect).Overlaps(next)) << name;
        ASSERT_TRUE(card->adButton && card->adButton->object().activeInHierarchy()) << name << ": the price shows";
        const auto& price = *card->adButton->Get<platform::ui::RectTransform>();
        // The price's own height is in local units, so ReferenceScale brings in the scaling of
        // everything above it. The font size below is converted in the same way.
        EXPECT_GE(price.rect().height * ReferenceScale(price), 88.0f) << name;
        std::vector<platform::ui::Text*> texts;
        card->object().GetAllInChildren(texts, false);
        ASSERT_FALSE(texts.empty());
        for (const platform::ui::Text* text : texts) {
            const auto& at = *text->Get<platform::ui::RectTransform>();
            EXPECT_GE(text->fontSize * ReferenceScale(at), 28.0f) << name << ": " << text->object().name();
        }
        for (UICardItem* other : cards) {
            if (other == card) continue;
            // The cards must also keep clear of each other, so that a finger on one does not land
            // on its neighbour.
            EXPECT_FALSE(BoxOf(rect).Overlaps(BoxOf(*other->Get<platform::ui::RectTransform>()))) << name;
        }
    }
}

TEST_F(UIGameStoreTest, AStoreCardThePlayerCannotPayOffersTheCoinBonus) {
    WinFirstLevel();
    const std::vector<UICardItem*> cards = StoreCards();
    ASSERT_FALSE(cards.empty());
    // Emptied after the win, because winning pays a reward that might cover the card's price.
    PlayerManager::coin(0);
    Tap(cards[0]->object());
    StepSeconds(0.5f);
    ASSERT_TRUE(ui().bounsPopup->object().activeInHierarchy());
    // The popup offers twice the coins of the current level, and the tap must not open the weapon
    // list as well.
    EXPECT_EQ(ui().bounsPopup->coin, 2 * PlayerManager::GetCurrentLevelCoin());
    EXPECT_FALSE(ListShown());
}

TEST_F(UIGameStoreTest, LoggingOutErasesEveryStoredKeyAndQuits) {
    PlayerManager::coin(1234);
    // Several kinds of value are stored, among them an opened slot, a weapon level, a slot's
    // weapon and the agreement, so the wipe is tested on more than the balance.
    PlayerManager::UnlockWeaponSlot();
    WeaponManager::UnlockWeapon(*WeaponManager::coinWeapons().front());
    PlayerManager::SetWeapon(WeaponManager::coinWeapons().front(), 1);
    store().SetInt("IsUserAgreed", 1);
    Load("SC Start");
    StepSeconds(0.5f);
    Click("Page Menu/Options");
    StepSeconds(0.6f);
    Click("Page Options/Panel/Logout");
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown(ui().pageLogoutPopup));
    EXPECT_FALSE(store().Keys().empty()) << "nothing is erased before the confirmation";
    Click("Page Logout/Panel/Yes");
    // Comparing the whole key list, rather than asking whether it is empty, prints the left-over
    // keys when this fails.
    EXPECT_EQ(store().Keys(), std::vector<std::string>{});
    EXPECT_TRUE(platform::Os::QuitRequested());
    EXPECT_EQ(store().GetInt("IsUserAgreed", 0), 0) << "the agreement is asked again";
    EXPECT_EQ(PlayerManager::coin(), 0);
    // With its stored value gone, the slot count falls back to the single slot a new player has.
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 1);
}

}  // namespace
}  // namespace gyre::testing
