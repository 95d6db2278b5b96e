/*
 * Puts the button into one of three looks from a single price: not for sale, affordable or too
 * dear. Both paths set all three objects, so one button can be repriced for weapon after weapon
 * without leftovers.
 */
#include "widgets/UIPurchaseButton.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIPurchaseButton>("UIPurchaseButton");

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void UIPurchaseButton::Reflect(platform::FieldVisitor& v) {
    v.Field("canBG", canBG);
    v.Field("notBG", notBG);
    v.Field("needUnlockMoreWeaponTip", needUnlockMoreWeaponTip);
    v.Field("priceText", priceText);
}

void UIPurchaseButton::Price(int price) {
    if (price <= 0) {
        if (auto* text = priceText.get()) text->Value("???");
        Show(canBG, false);
        Show(notBG, true);
        Show(needUnlockMoreWeaponTip, true);
        return;
    }
    if (auto* text = priceText.get()) text->Value("$" + CoinUtils::ConvertToCoinString(price));
    // Having exactly the price is enough. The balance is read at this moment, so Price must be
    // called again after the coins change.
    const bool affordable = PlayerManager::coin() >= price;
    Show(canBG, affordable);
    Show(notBG, !affordable);
    Show(needUnlockMoreWeaponTip, false);
}

}  // namespace gyre
