/*
 * Checks that a purchase button shortens its price, picks one of two backgrounds by the player's
 * coins and shows a tip in place of a price that is zero or negative.
 */
#include "widgets/UIPurchaseButton.h"

#include <gtest/gtest.h>

#include "StoreTest.h"

namespace gyre::testing {
namespace {

class UIPurchaseButtonTest : public StoreTest {};

TEST_F(UIPurchaseButtonTest, ShowsThePriceOnTheBackgroundThatSaysWhetherThePlayerCanPay) {
    auto* button = Make("UI Purchase Button").Get<UIPurchaseButton>();
    struct Case {
        int coins, price;
        std::string text;
        bool can, tip;
    };
    const std::vector<Case> cases = {
        {900, 900, "$900", true, false},   {899, 900, "$900", false, false}, {5000, 3400, "$3.4K", true, false},
        {5000, -1, "???", false, true},    {5000, 0, "???", false, true},
    };
    for (const Case& c : cases) {
        PlayerManager::coin(c.coins);
        button->Price(c.price);
        EXPECT_EQ(button->priceText->Value(), c.text);
        EXPECT_EQ(Shown(button->canBG.get()), c.can) << c.price;
        EXPECT_EQ(Shown(button->notBG.get()), !c.can) << c.price;
        EXPECT_EQ(Shown(button->needUnlockMoreWeaponTip.get()), c.tip) << c.price;
    }
}

}  // namespace
}  // namespace gyre::testing
