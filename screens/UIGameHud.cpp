// The controller's hand on the widgets of its pages: banners, counters, the HP bar, slot widgets,
// tips and markers. Each call is skipped when the scene has no such widget.
#include "screens/UIGame.h"

#include "progress/WeaponData.h"

namespace gyre {

void UIGame::ShowLevelInfo(const std::string&, const std::string&) {}
void UIGame::ShowTryStars(int) {}
void UIGame::AddBuffIcon(const BuffData&) {}

void UIGame::SlotWeapon(int slot, std::shared_ptr<const WeaponData> weapon) {
    slotWeapons_[static_cast<std::size_t>(slot)] = std::move(weapon);
}

void UIGame::SlotSelected(int, bool) {}
void UIGame::ShowCounter(const platform::Ref<UIEnemyCounter>&, int) {}
void UIGame::ShowPlayerHP(float) {}
void UIGame::SubscribeSelectContinue() {}
void UIGame::AmmoCur(int, int) {}
void UIGame::AmmoRest(int, int) {}
void UIGame::ReloadPercent(int, float) {}
void UIGame::IsAmmoOut(int, bool) {}
void UIGame::ShowListWeapon(const WeaponData*) {}
void UIGame::ReloadSuccessStore() {}
int UIGame::CardPrice(int) const { return 500; }
void UIGame::OnCardSelected(int, int) {}
void UIGame::AddPureText(std::string_view) {}
void UIGame::AddHitMarker(platform::Vec3) {}

}  // namespace gyre
