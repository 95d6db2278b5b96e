/*
 * Draws one store weapon from the catalogue record, the player's coins and slots, and the weapon's
 * level. The redrawing setters store their value and run Refresh, which works out the display
 * again instead of patching it. Two locks exist side by side: _lock marks a slot the player has
 * not bought, isLocked a catalogue entry that is held back. Writing isLocked, index or _isEquiped
 * redraws nothing, so set them before weapon().
 */
#include "widgets/UIWeaponItem.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"
#include "widgets/StorePictures.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIWeaponItem>("UIWeaponItem").Method("OnSelect", &UIWeaponItem::OnSelect);

constexpr platform::Color kCanPay{0.30f, 0.85f, 0.40f, 1};
constexpr platform::Color kCannotPay{0.95f, 0.30f, 0.26f, 1};

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}
template <class C>
void Show(const platform::Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->object().SetActive(shown);
}

bool IsCurrentWeapon(const WeaponData& weapon) {
    for (const WeaponData* slot : PlayerManager::CurrentWeapons()) {
        // Records are matched by name, not by address; empty slots are null and are skipped.
        if (slot && slot->name == weapon.name) return true;
    }
    return false;
}
}  // namespace

void UIWeaponItem::Reflect(platform::FieldVisitor& v) {
    v.Field("bgImage", bgImage);
    v.Field("redBackgroundImage", redBackgroundImage);
    v.Field("blueBackgroundImage", blueBackgroundImage);
    v.Field("purpleBackgroundImage", purpleBackgroundImage);
    v.Field("orangeBackgroundImage", orangeBackgroundImage);
    v.Field("greenBackgroundImage", greenBackgroundImage);
    v.Field("weaponImage", weaponImage);
    v.Field("switchImage", switchImage);
    v.Field("unlockSoltImage", unlockSoltImage);
    v.Field("ad", ad);
    v.Field("equipped", equipped);
    v.Field("buy", buy);
    v.Field("buyCoinText", buyCoinText);
    v.Field("lockObject", lockObject);
    v.Field("stars", stars);
    v.Field("_isEquiped", _isEquiped);
    v.Field("index", index);
}

void UIWeaponItem::Create() {
    // Refresh puts this name back for a weapon at level -1, so it must be read before the first
    // weapon replaces the sprite.
    if (auto* image = weaponImage.get()) templatePicture_ = image->sprite.name;
}

int UIWeaponItem::SlotPrice(int slotIndex) { return slotIndex == 1 ? 900 : 3400; }

void UIWeaponItem::weapon(const WeaponData* value) {
    // Only the pointer is kept, so the record must stay alive for as long as the item may redraw.
    _weapon = value;
    Refresh();
}
void UIWeaponItem::isSelected(bool value) {
    _isSelected = value;
    Refresh();
}
void UIWeaponItem::isLock(bool value) {
    _lock = value;
    Refresh();
}
void UIWeaponItem::waitSwitch(bool value) {
    _waitSwitch = value;
    Refresh();
}

// The flag sent is the catalogue lock; a listener that needs the slot lock asks the item through
// isLock().
void UIWeaponItem::OnSelect() { selectWeaponSubject.Publish(Selection{this, isLocked}); }

void UIWeaponItem::OnPointerClick(const platform::ui::PointerEvent*) { OnSelect(); }

void UIWeaponItem::ShowPrice(int price) {
    Show(buy, true);
    if (auto* text = buyCoinText.get()) {
        text->Value("$" + CoinUtils::ConvertToCoinString(price));
        // Exactly enough counts as affordable: 900 coins against a price of 900 gives kCanPay, 899
        // gives kCannotPay.
        text->color = PlayerManager::coin() < price ? kCannotPay : kCanPay;
    }
}

void UIWeaponItem::Refresh() {
    // Hidden first, because only a locked slot and an unowned coin weapon switch the price on
    // again through ShowPrice.
    Show(buy, false);
    Show(unlockSoltImage, _lock);
    if (_lock) {
        // Index 1 shows 900 and index 2 shows 3400. The return leaves the weapon parts below
        // untouched while the slot is locked.
        ShowPrice(SlotPrice(index));
        return;
    }
    Show(switchImage, _waitSwitch);
    UIWeaponStars* starRow = stars.get();
    platform::ui::Image* picture = weaponImage.get();
    if (!_weapon) {
        Show(weaponImage, false);
        if (starRow) starRow->StarCount(0);
        Show(equipped, false);
        return;
    }
    const WeaponData& w = *_weapon;
    Show(weaponImage, true);
    if (auto* background = bgImage.get()) {
        StorePictures::Background(*background,
                                  {&redBackgroundImage, &blueBackgroundImage, &purpleBackgroundImage,
                                   &orangeBackgroundImage, &greenBackgroundImage},
                                  w.WeaponColor);
    }
    if (picture) picture->color = {1, 1, 1, 1};
    // A slot item needs no level check: it shows the weapon's own picture and stars, and the lock,
    // advert and price steps are for catalogue entries.
    if (_isEquiped) {
        if (picture) StorePictures::Picture(*picture, w.imageSprite);
        if (starRow) starRow->StarCount(w.starLevel);
    } else {
        Show(lockObject, isLocked);
        // Level -1 can be claimed for an advert, 0 is not owned, and 1 or more is owned.
        const int level = WeaponManager::GetWeaponLevel(w);
        showAd = level == -1;
        Show(ad, showAd);
        if (level == -1) {
            // A claimable piece weapon keeps the template's picture until it is claimed.
            if (picture) picture->sprite.name = templatePicture_;
            if (starRow) starRow->StarCount(w.starLevel);
        } else if (level == 0) {
            if (picture) StorePictures::Picture(*picture, w.imageSprite);
            if (starRow) starRow->StarCount(0);
            if (w.IsCoinWeapon() && !isLocked) ShowPrice(w.price);
        } else {
            if (picture) StorePictures::Picture(*picture, w.imageSprite);
            if (starRow) starRow->StarCount(w.starLevel);
        }
    }
    Show(equipped, IsCurrentWeapon(w));
}

}  // namespace gyre
