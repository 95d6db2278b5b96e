/*
 * Lets autoplay shop in the weapon store, on the card page and on the shipped screens, then checks
 * its purchases. Each frame the pointer runs, the shop decides and the world steps, so a press
 * made in one frame is worked off by the controls over later ones. What was bought is read from
 * ShopLog, and what it did to the player from the coins, slots and weapons. ShopLog is static, so
 * the fixtures empty it before and after each test.
 */
#include "app/AutoplayShop.h"

#include <gtest/gtest.h>

#include "app/ShopLog.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "screens/GameScreens.h"
#include "widgets/StoreTest.h"
#include "widgets/UICardItem.h"
#include "widgets/UISelectItem.h"
#include "widgets/UIWeaponList.h"

namespace gyre::testing {
namespace {

class AutoplayShopTest : public StoreTest {
protected:
    AutoplayShopTest() { ShopLog::Clear(); }
    ~AutoplayShopTest() override { ShopLog::Clear(); }

    // Frames as the game loop runs them with autoplay: the finger lets go, the shop looks, the world steps.
    int Play(int frames) {
        int acting = 0;
        for (int i = 0; i < frames; ++i) {
            platform::Input::Current().BeginFrame();
            pointer.Run();
            // Counts the frames in which the shop says it is acting, so a result of 0 means it
            // left the screen alone throughout.
            acting += shop.Run(world, pointer) ? 1 : 0;
            world.Step(kFrame);
            // Checked after every step, so an overspend shows in the frame where it happens and
            // not only in the final balance.
            EXPECT_GE(PlayerManager::coin(), 0);
        }
        return acting;
    }
    // Autoplay frames until `done`, giving the advert network's threads time between them.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 20) {
        // The limit is real time and not game time, because the advert's threads do not advance
        // with the world's frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Play(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    UIWeaponList& OpenStore() {
        platform::SceneObject& root = Make("UI Weapon List");
        root.Get<TweenPosition>()->In();
        Seconds(0.8f);
        return *root.Get<UIWeaponList>();
    }
    // Joins kind and name with a space, so the entry of kind "slot" named "slot 2" reads "slot
    // slot 2".
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const ShopEntry& e : ShopLog::Entries()) kinds.push_back(e.kind + " " + e.name);
        return kinds;
    }

    AutoplayShop shop;
    AutoplayPointer pointer;
};

TEST_F(AutoplayShopTest, InTheStoreItBuysTheNextSlotAndTheCheapestWeaponItCanPayAndEquipsIt) {
    PlayerManager::coin(1250);
    OpenStore();
    Play(900);
    // From 1250 coins the slot takes 900 and leaves 350, then C100 takes 100 and leaves 250.
    // Equipping costs nothing, so 250 is also the final balance.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"slot slot 2", "weapon C100", "equip C100"}));
    ASSERT_EQ(ShopLog::Entries().size(), 3u);
    EXPECT_EQ(ShopLog::Entries()[0].price, 900);
    EXPECT_EQ(ShopLog::Entries()[0].coinsAfter, 350);
    EXPECT_EQ(ShopLog::Entries()[1].coinsAfter, 250);
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 2);
    EXPECT_EQ(PlayerManager::CurrentWeapons()[1], &W("C100"));
    EXPECT_EQ(PlayerManager::coin(), 250) << "C300 is beyond its coins";
    EXPECT_EQ(Play(60), 0) << "with nothing left to do it leaves the screen alone";
}

TEST_F(AutoplayShopTest, WithTooFewCoinsItBuysNothing) {
    // One coin short of C100's price of 100, so even the cheapest purchase must be held back.
    PlayerManager::coin(99);
    OpenStore();
    Play(300);
    EXPECT_TRUE(ShopLog::Entries().empty());
    EXPECT_EQ(PlayerManager::coin(), 99);
    EXPECT_EQ(WeaponManager::GetWeaponLevel(W("C100")), 0);
}

TEST_F(AutoplayShopTest, ItEquipsABetterOwnedWeaponOverALesserOne) {
    // Unlocking directly bypasses the shop, which is why the log below holds an equip entry and no
    // purchase.
    WeaponManager::UnlockWeapon(W("P2"));  // four stars against the starter's one
    OpenStore();
    Play(400);
    EXPECT_EQ(PlayerManager::CurrentWeapons()[0], &W("P2"));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"equip P2"}));
}

TEST_F(AutoplayShopTest, OnTheCardPageItTakesTheBestFreeCardThenOneForAVideoAndContinues) {
    platform::SceneObject& root = Make("UI Select Item");
    root.SetActive(false);
    auto* page = root.Get<UISelectItem>();
    int continued = 0;
    page->OnContinueEvent.AddListener([&] { ++continued; });
    root.Get<UIPage>()->In();
    Seconds(0.5f);
    const std::vector<UICardItem*> cards = page->Cards();
    // The cards differ only in their count, so the middle one is the single best choice.
    const int counts[] = {1, 3, 1};
    for (int i = 0; i < 3; ++i) {
        cards[i]->cardItem(CardItem(CardItem::CardItemType::AddShield, counts[i], "", nullptr, nullptr, CardItem::CardColor::Blue));
    }
    VideoReady(true);
    ASSERT_TRUE(PlayUntil([&] { return continued > 0; }));
    EXPECT_TRUE(cards[1]->IsSelect()) << "the +3 card is the best";
    ASSERT_EQ(ShopLog::Entries().size(), 2u);
    EXPECT_EQ(ShopLog::Entries()[0].name, "AddShield 3");
    EXPECT_EQ(ShopLog::Entries()[0].price, 0);
    // A free card is logged with price 0 and one paid for with a video with -1.
    EXPECT_EQ(ShopLog::Entries()[1].price, -1);
    // The free +3 card and a +1 card for the video add up to 4.
    EXPECT_EQ(PlayerManager::currentShieldCount(), 4);
}

TEST_F(AutoplayShopTest, SwitchedOffItDoesNothing) {
    PlayerManager::coin(5000);
    OpenStore();
    // Switched off with the store open and 5000 coins at hand, so that only the switch can be what
    // holds it back.
    shop.enabled = false;
    EXPECT_EQ(Play(200), 0);
    EXPECT_EQ(PlayerManager::coin(), 5000);
}

// The shipped screens: the home page's control opens the store, the success store's card opens it on its weapon.
class AutoplayShopScreensTest : public GameScreens {
protected:
    AutoplayShopScreensTest() { ShopLog::Clear(); }
    ~AutoplayShopScreensTest() override { ShopLog::Clear(); }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            platform::Input::Current().BeginFrame();
            pointer.Run();
            shop.Run(world, pointer);
            world.Step(kFrame);
            // A failed ASSERT leaves only this helper, and it is allowed here because the function
            // returns void. The other fixture's Play returns a count and has to use EXPECT.
            ASSERT_GE(PlayerManager::coin(), 0);
        }
    }
    AutoplayShop shop;
    AutoplayPointer pointer;
};

TEST_F(AutoplayShopScreensTest, OnTheHomePageItOpensNoStoreTheScreenCannotClose) {
    PlayerManager::coin(1000);
    Load("SC Start");
    StepSeconds(0.5f);
    // Without its close control the store would trap autoplay, so it must not be opened even
    // though the coins would pay for a slot.
    ui().weaponListClose.reset();
    Play(300);
    EXPECT_FALSE(ui().areaWeaponList->object().activeInHierarchy()) << "it could not be left again";
    EXPECT_TRUE(ShopLog::Entries().empty());
}

TEST_F(AutoplayShopScreensTest, OnTheHomePageItOpensTheStoreBuysTheNextSlotAndThenLetsGo) {
    PlayerManager::coin(1000);
    Load("SC Start");
    StepSeconds(0.5f);
    Play(600);
    EXPECT_EQ(PlayerManager::GetWeaponSlotCount(), 2);
    ASSERT_FALSE(ShopLog::Entries().empty());
    EXPECT_EQ(ShopLog::Entries().front().kind, "slot");
    // The slot's 900 coins leave 100 of the 1000.
    EXPECT_EQ(ShopLog::Entries().front().coinsAfter, 100);
    platform::Input::Current().BeginFrame();
    // A single look without a world step: the shop has nothing more to do, yet the store is still
    // open.
    EXPECT_FALSE(shop.Run(world, pointer)) << "with nothing left it leaves the closing to the screen";
    EXPECT_TRUE(ui().areaWeaponList->State());
}

TEST_F(AutoplayShopScreensTest, InTheSuccessStoreItBuysTheWeaponOfACardItCanPay) {
    PlayerManager::coin(5000);
    StartLevel();
    // Raising both counts to their totals wins the level without a fight.
    level().EnemyKillCount(level().EnemyCount());
    level().VehicleDestroyCount(level().VehicleCount());
    Steps(3);
    ASSERT_TRUE(Shown(ui().storePage));
    // Remembered before autoplay runs, so the checks below mean the weapon on offer before
    // anything was bought.
    const WeaponData* cheapest = WeaponManager::GetCurrentCoinWeapon();
    ASSERT_NE(cheapest, nullptr);
    StepSeconds(1);
    Play(900);
    EXPECT_EQ(WeaponManager::GetWeaponLevel(*cheapest), 1);
    ASSERT_FALSE(ShopLog::Entries().empty());
    bool bought = false;
    // The whole log is searched, because other purchases may come before or after this weapon.
    for (const ShopEntry& e : ShopLog::Entries()) bought = bought || (e.kind == "weapon" && e.name == cheapest->name);
    EXPECT_TRUE(bought);
}

TEST(ShopLogTest, WritesItsEntriesAsAJsonList) {
    ShopLog::Clear();
    ShopLog::Add({"weapon", "Laser \"X\"", 300, 20});
    ShopLog::Add({"card", "AddCoin 250", 0, 270});
    // Keys come out in alphabetical order and not in the order of the fields, and quotes inside a
    // name are escaped.
    EXPECT_EQ(ShopLog::Json(), R"([{"coinsAfter":20,"kind":"weapon","name":"Laser \"X\"","price":300},)"
                               R"({"coinsAfter":270,"kind":"card","name":"AddCoin 250","price":0}])");
    ShopLog::Clear();
    EXPECT_EQ(ShopLog::Json(), "[]");
}

}  // namespace
}  // namespace gyre::testing
