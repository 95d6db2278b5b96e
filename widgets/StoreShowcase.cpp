/*
 * Runs a timed tour as one routine started with the component. With the default of 3 seconds, the
 * list shows at once, the pop-up at 3 s, and at 6 s the pop-up closes and the card page enters.
 */
#include "widgets/StoreShowcase.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "widgets/UIWeaponList.h"
#include "widgets/UIWeaponListBounsPopup.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<StoreShowcase>("StoreShowcase");
}

void StoreShowcase::Reflect(platform::FieldVisitor& v) {
    v.Field("weaponList", weaponList);
    v.Field("selectItem", selectItem);
    v.Field("secondsPerView", secondsPerView);
}

void StoreShowcase::Start() { StartRoutine(Views()); }

platform::Routine StoreShowcase::Views() {
    if (UIWeaponList* list = weaponList.get()) {
        // In does nothing when the tween's state is already in.
        if (auto* slide = list->Get<TweenPosition>()) slide->In();
        const WeaponData* shown = WeaponManager::GetCurrentCoinWeapon();
        list->selectedWeapon(shown ? shown : WeaponManager::initialWeapon());
    }
    co_await platform::WaitRealSeconds(secondsPerView);
    // The reference is resolved again after each wait, since the list may have been destroyed
    // meanwhile.
    if (UIWeaponList* list = weaponList.get()) {
        // Twice the level's coins: 150 earned shows as 300.
        if (auto* popup = list->bounsPopup.get()) popup->In(2 * PlayerManager::GetCurrentLevelCoin(), {});
    }
    co_await platform::WaitRealSeconds(secondsPerView);
    if (UIWeaponList* list = weaponList.get()) {
        if (auto* popup = list->bounsPopup.get()) popup->OnClose();
    }
    if (UIPage* page = selectItem.get()) page->In();
}

}  // namespace gyre
