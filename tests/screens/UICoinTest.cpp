/*
 * Covers three small HUD widgets, each placed in the test canvas and driven through its own fields
 * or the player's coin value. The coin display is followed from a coin change to its text and on
 * to its unsubscribing, the banner through its fade, and the anchor from a fixed place to a
 * projected one. Frames are stepped only where a result needs time, so a check with no frame
 * before it also requires an immediate update.
 */
#include "screens/UICoin.h"

#include <gtest/gtest.h>

#include "../widgets/HudTest.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"
#include "screens/UILevelInfo.h"
#include "screens/UISceneAnchor.h"
#include "tween/TweenAlpha.h"

namespace gyre::testing {
namespace {

class SmallWidgetsTest : public HudTest {};

TEST_F(SmallWidgetsTest, TheCoinDisplayFollowsEveryChangeWhileItLives) {
    PlayerManager::coin(1250);
    UICoin& coins = Place<UICoin>("UI Coin");
    Frame();
    EXPECT_EQ(coins.coinText->Value(), CoinUtils::ConvertToCoinString(1250));
    for (const int value : {40, 999999, 0}) {
        PlayerManager::coin(value);
        // No frame runs between the write and this check, so the text must change within the coin
        // setter's notification.
        EXPECT_EQ(coins.coinText->Value(), CoinUtils::ConvertToCoinString(value));
    }
    // Counted while the display is alive and compared as a difference, so other subscribers do not
    // disturb the result.
    const std::size_t listening = PlayerManager::coinSubject.SubscriberCount();
    world.Destroy(coins.object());
    Frame();
    PlayerManager::coin(77);  // no one is left to hear it; nothing breaks
    EXPECT_EQ(PlayerManager::coinSubject.SubscriberCount(), listening - 1);
}

TEST_F(SmallWidgetsTest, TheBannerShowsItsTextsAndFadesIn) {
    UILevelInfo& banner = Place<UILevelInfo>("UI Level Info");
    // Gives the fade time to settle at hidden before the first showing.
    Seconds(1.0f);
    TweenAlpha& fade = *banner.Get<TweenAlpha>();
    EXPECT_NEAR(fade.curValue, 0, 1e-4f);
    banner.Show("Desert Depot", "12 - 3");
    EXPECT_EQ(banner.textName->Value(), "Desert Depot");
    EXPECT_EQ(banner.textNum->Value(), "12 - 3");
    Seconds(1.0f);
    EXPECT_NEAR(fade.curValue, 1, 1e-4f);
    banner.Show("Again", "12 - 4");
    // The fade stood at 1, so a value below a half after one frame shows that Show restarted it
    // from hidden.
    Frame();
    EXPECT_LT(fade.curValue, 0.5f) << "every showing fades in from hidden";
}

TEST_F(SmallWidgetsTest, AnAnchorWithoutATargetStaysWhereItIs) {
    platform::SceneObject& pin = world.CreateObject("Pin", &canvasObject->transform());
    auto& rect = pin.Add<platform::ui::RectTransform>();
    rect.anchoredPosition = {123, -45};
    UISceneAnchor& anchor = pin.Add<UISceneAnchor>();
    anchor.uiOffset = {10, 10};
    Frames(3);
    EXPECT_EQ(rect.anchoredPosition, platform::Vec2(123, -45));
    platform::SceneObject& target = world.CreateObject("Target");
    target.transform().position({2, 1, 5});
    anchor.target = target;
    anchor.sceneOffset = {0, 1, 0};
    Frame();
    // The scene offset is added in world space before projection, (2, 1, 5) + (0, 1, 0) = (2, 2,
    // 5); the UI offset is added afterwards in canvas units.
    const platform::Vec2 expected = game->WorldToCanvas({2, 2, 5}) + platform::Vec2{10, 10};
    EXPECT_NEAR(rect.anchoredPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(rect.anchoredPosition.y, expected.y, 0.01f);
    EXPECT_EQ(anchor.uiPos, rect.anchoredPosition);
}

}  // namespace
}  // namespace gyre::testing
