// The controller's hand on the widgets of its pages: banners, counters, the HP bar, slot widgets,
// buff icons, tips and markers. Each call is skipped when the scene has no such widget.
#include "platform/content/Assets.h"
#include "platform/scene/World.h"
#include "progress/WeaponData.h"
#include "screens/UIEnemyCounter.h"
#include "screens/UIGame.h"
#include "screens/UILevelInfo.h"
#include "screens/UIPage.h"
#include "screens/UIPopTip.h"
#include "widgets/UIBuffItem.h"
#include "widgets/UIHealthBar.h"
#include "widgets/UIHealthBarArea.h"
#include "widgets/UIHitMarkerArea.h"
#include "widgets/UISelectItem.h"
#include "widgets/UIWeaponInfo.h"
#include "widgets/UIWeaponList.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {
namespace {

// Passes what happens in the level on to the widgets that show it, and does nothing where a scene
// lacks the widget. Slot calls go through one lookup that gives null for a slot out of range or
// without a widget, so the level controller can report on three slots even in a scene with fewer.
// The controller also owns the weapon copies its slot widgets point to.
UIWeaponInfo* Info(const std::vector<platform::Ref<UIWeaponInfo>>& infos, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= infos.size()) return nullptr;
    return infos[static_cast<std::size_t>(slot)].get();
}

}  // namespace

void UIGame::ShowLevelInfo(const std::string& levelName, const std::string& text) {
    if (levelInfo) levelInfo->Show(levelName, text);
}

void UIGame::ShowTryStars(int starLevel) {
    if (tryWeaponStars) tryWeaponStars->StarCount(starLevel);
}

// The icon is given the address of the buff and not a copy, so pass data that outlives this call,
// not a temporary.
void UIGame::AddBuffIcon(const BuffData& buff) {
    if (!buffsContainer || buffPrefab.empty()) return;
    auto made = platform::Assets::Instantiate(world(), buffPrefab.name, &buffsContainer->transform());
    if (!made.ok()) return;
    if (auto* icon = made.value()->Get<UIBuffItem>()) icon->buffData(&buff);
}

// The widget gets a raw pointer, so the shared copy is kept here to hold the weapon alive. The
// widget is switched first and the old copy released after, so it is not left pointing to a freed
// weapon in between. The slot must be 0 to 2, even when it has no widget.
void UIGame::SlotWeapon(int slot, std::shared_ptr<const WeaponData> weapon) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->Weapon(weapon.get());
    slotWeapons_[static_cast<std::size_t>(slot)] = std::move(weapon);
}

void UIGame::SlotSelected(int slot, bool selected) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->Selected(selected);
}

void UIGame::ShowCounter(const platform::Ref<UIEnemyCounter>& counter, int left) {
    if (counter) counter->Count(left);
}

void UIGame::ShowPlayerHP(float value) {
    if (playerHP) playerHP->Value(value);
}

// Each call adds another listener, so call it once per scene; a second call would make one tap
// load the stage twice. The Ref check covers a tap that arrives after this controller is gone.
void UIGame::SubscribeSelectContinue() {
    if (!pageSelectItem) return;
    if (auto* select = pageSelectItem->Get<UISelectItem>()) {
        select->OnContinueEvent.AddListener([self = platform::Ref<UIGame>(this)] {
            if (self) self->LoadCurrentStage();
        });
    }
}

void UIGame::ShowListWeapon(const WeaponData* weapon) {
    if (!areaWeaponList) return;
    if (auto* list = areaWeaponList->Get<UIWeaponList>()) list->selectedWeapon(weapon);
}

void UIGame::AmmoCur(int slot, int value) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->AmmoCur(value);
}

void UIGame::AmmoRest(int slot, int value) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->AmmoRest(value);
}

void UIGame::ReloadPercent(int slot, float value) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->ReloadPercent(value);
}

void UIGame::IsAmmoOut(int slot, bool value) {
    if (UIWeaponInfo* info = Info(weaponInfos, slot)) info->IsAmmoOut(value);
}

void UIGame::AddPureText(std::string_view text) {
    if (popTipGeneral) popTipGeneral->AddPureText(text);
}

void UIGame::AddHitMarker(platform::Vec3 worldPos) {
    if (areaHitMarker) areaHitMarker->Add(worldPos);
}

// Callers must expect null, which is the answer in a scene without a bar area.
UIHealthBar* UIGame::AddHealthBar(platform::Transform& target, platform::Vec3 offset) {
    return areaHealthBar ? areaHealthBar->AddHealthBar(target, offset) : nullptr;
}

}  // namespace gyre
