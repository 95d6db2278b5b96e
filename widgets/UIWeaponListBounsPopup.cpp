/*
 * Offers a number of coins for a rewarded advert and tells its opener when it closes. In stores
 * the amount and the callback, OnGet pays out once the reward arrives, and both buttons end in
 * Close, so the callback runs whether or not the player took the coins.
 */
#include "widgets/UIWeaponListBounsPopup.h"

#include "ads/LocalAdManager.h"
#include "platform/content/ComponentRegistry.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"
#include "tween/TweenAlpha.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIWeaponListBounsPopup>("UIWeaponListBounsPopup")
                            .Method("OnGet", &UIWeaponListBounsPopup::OnGet)
                            .Method("OnClose", &UIWeaponListBounsPopup::OnClose);
}  // namespace

void UIWeaponListBounsPopup::Reflect(platform::FieldVisitor& v) {
    v.Field("coinText", coinText);
    v.Field("coin", coin);
}

// The pop-up's own alpha tween fades it; without one it is simply switched on.
void UIWeaponListBounsPopup::In(int offered, std::function<void()> action) {
    coin = offered;
    if (auto* text = coinText.get()) text->Value("$" + CoinUtils::ConvertToCoinString(coin));
    object().SetActive(true);
    if (auto* fade = Get<TweenAlpha>()) fade->In();
    outAction = std::move(action);
}

void UIWeaponListBounsPopup::OnGet() {
    LocalAdManager::Instance().ShowRewardedVideo(BaseAd::StoreGet, [self = platform::Ref<UIWeaponListBounsPopup>(this)] {
        UIWeaponListBounsPopup* popup = self.get();
        // No pop-up, no payment: the amount lives in it and is read when the reward comes, not at
        // the tap.
        if (!popup) return;
        // Paid before Close, because the callback run there may redraw prices from the player's
        // coins.
        PlayerManager::coin(PlayerManager::coin() + popup->coin);
        popup->Close();
    });
}

void UIWeaponListBounsPopup::OnClose() { Close(); }

void UIWeaponListBounsPopup::Close() {
    if (outAction) {
        // The action may open the pop-up again with a new action; run a copy.
        const std::function<void()> action = outAction;
        action();
    }
    if (auto* fade = Get<TweenAlpha>()) fade->Out();
    else object().SetActive(false);
}

}  // namespace gyre
