/*
 * Runs the weapon store: fills the slot row and the catalogue, and shows the selected weapon on a
 * detail panel. Taps arrive through the items' selectWeaponSubject; those that select a weapon go
 * on to selectedWeapon, which redraws the panel through UpdateRightInfo. A purchase or an advert
 * reward changes the player state first and then calls UpdateRightInfo and Reload, because both
 * read that state afresh. Equip mode lies in between: the slot items wait for a tap that places
 * the selected weapon, and OnCancel ends the mode.
 */
#include "widgets/UIWeaponList.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "ads/LocalAdManager.h"
#include "combat/Bullet.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/TextUtils.h"
#include "progress/WeaponManager.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "widgets/StorePictures.h"
#include "widgets/UIPurchaseButton.h"
#include "widgets/UIWeaponItem.h"
#include "widgets/UIWeaponListBounsPopup.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIWeaponList>("UIWeaponList")
                            .Method("Reload", &UIWeaponList::Reload)
                            .Method("OnEquipIt", &UIWeaponList::OnEquipIt)
                            .Method("OnCancel", &UIWeaponList::OnCancel)
                            .Method("OnPurchase", &UIWeaponList::OnPurchase)
                            .Method("OnShowAd", &UIWeaponList::OnShowAd);

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}
template <class C>
void Show(const platform::Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->object().SetActive(shown);
}

bool SameName(const WeaponData* a, const WeaponData* b) {
    // Two nulls count as the same and one null as different, so clearing a selection is a change
    // but clearing it twice is not.
    if (!a || !b) return !a && !b;
    return a->name == b->name;
}

bool IsCurrentWeapon(const WeaponData& weapon) {
    for (const WeaponData* slot : PlayerManager::CurrentWeapons()) {
        if (slot && slot->name == weapon.name) return true;
    }
    return false;
}

// The damage its bullet template gives, read once per template from an instance that is never
// woken (made under an inactive holder and dropped at once).
int BulletDamage(platform::World& world, const std::string& bulletPrefab) {
    static std::map<std::string, int> known;
    if (const auto it = known.find(bulletPrefab); it != known.end()) return it->second;
    int damage = 0;
    platform::SceneObject& holder = world.CreateObject("Bullet Damage Probe");
    // The holder must be inactive before the template is built under it; otherwise the bullet
    // would wake in the live scene.
    holder.SetActive(false);
    if (auto made = platform::Assets::Instantiate(world, bulletPrefab, &holder.transform())) {
        // The true argument matters here, since everything under the holder is inactive.
        if (const Bullet* bullet = made.value()->GetInChildren<Bullet>(true)) damage = bullet->damage;
    } else {
        platform::Log::Error(made.error().file + ": " + made.error().reason);
    }
    world.Destroy(holder);
    // A failed load is stored as 0 as well, so a broken template is logged once and not tried
    // again.
    known[bulletPrefab] = damage;
    return damage;
}

std::string ShortestDecimal(float value) {
    char text[32];
    // Without a format or precision, to_chars writes the fewest digits that read back as the same
    // float: 0.15f gives 0.15, where std::to_string would give 0.150000. It adds no terminating
    // zero, hence the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

void UIWeaponList::Reflect(platform::FieldVisitor& v) {
    v.Field("weaponListContainer", weaponListContainer);
    v.Field("weaponListItemPrefab", weaponListItemPrefab);
    v.Field("currentWeaponItems", currentWeaponItems);
    v.Field("equipItButonn", equipItButonn);
    v.Field("cancelButonn", cancelButonn);
    v.Field("purchaseButton", purchaseButton);
    v.Field("adButton", adButton);
    v.Field("weaponImage", weaponImage);
    v.Field("weaponNameText", weaponNameText);
    v.Field("bulletDamageText", bulletDamageText);
    v.Field("fireIntervalText", fireIntervalText);
    v.Field("selectedWeaponStars", selectedWeaponStars);
    v.Field("rightInfo", rightInfo);
    v.Field("leftInfo", leftInfo);
    v.Field("needUnlockMoreWeaponTip", needUnlockMoreWeaponTip);
    v.Field("bounsPopup", bounsPopup);
}

void UIWeaponList::Create() {
    for (const auto& slot : currentWeaponItems) {
        if (UIWeaponItem* item = slot.get()) {
            item->selectWeaponSubject.Subscribe(*this, [this](const UIWeaponItem::Selection& s) {
                if (s.item) OnSlotTap(*s.item);
            });
        }
    }
}

// The first time the store comes up its slot items are made after it: it fills them once they
// are all there, at its start; every later activation refills at once.
void UIWeaponList::OnActivate() {
    if (started_) Reload();
}

void UIWeaponList::Start() {
    started_ = true;
    Reload();
}

void UIWeaponList::selectedWeapon(const WeaponData* weapon) {
    // The same name leaves the panel as it is, so code that changes the level or the coins of the
    // selected weapon must call UpdateRightInfo itself.
    if (SameName(weapon, _selectedWeapon)) return;
    _selectedWeapon = weapon;
    UpdateRightInfo();
}

std::vector<UIWeaponItem*> UIWeaponList::ListItems() const {
    std::vector<UIWeaponItem*> out;
    platform::SceneObject* container = weaponListContainer.get();
    if (!container) return out;
    for (platform::Transform* child : container->transform().children()) {
        platform::SceneObject& o = child->object();
        // Reload destroys items with a delay, so old ones can still hang under the container
        // beside the new ones.
        if (o.IsDestroying()) continue;
        if (UIWeaponItem* item = o.Get<UIWeaponItem>()) out.push_back(item);
    }
    return out;
}

void UIWeaponList::Reload() {
    const PlayerManager::Weapons current = PlayerManager::CurrentWeapons();
    const int slots = PlayerManager::GetWeaponSlotCount();
    // Bounded by both sizes, as the scene decides how many slot items there are and the player
    // state how many weapons.
    for (std::size_t i = 0; i < currentWeaponItems.size() && i < current.size(); ++i) {
        UIWeaponItem* item = currentWeaponItems[i].get();
        if (!item) continue;
        item->isEquiped(true);
        item->index = static_cast<int>(i);
        // Written to the fields directly, because the setters would redraw each time; the weapon()
        // call below redraws once with everything in place.
        item->_waitSwitch = false;
        // With one slot owned, index 0 is open while 1 and 2 are locked.
        item->_lock = static_cast<int>(i) >= slots;
        item->weapon(current[i]);
    }

    platform::SceneObject* container = weaponListContainer.get();
    if (!container) return;
    // Old items leave the layout and the pointer's reach now; they go at the end of the frame.
    for (platform::Transform* child : container->transform().children()) {
        child->object().SetActive(false);
        world().Destroy(child->object());
    }

    std::vector<const WeaponData*> order;
    if (const WeaponData* initial = WeaponManager::initialWeapon()) order.push_back(initial);
    const WeaponManager::Weapons coins = WeaponManager::coinWeapons();
    const WeaponManager::Weapons pieces = WeaponManager::debrisWeapons();
    // Coin and piece weapons alternate after the initial one, and the longer list runs on alone.
    // Three coin weapons and one piece weapon give initial, coin 0, piece 0, coin 1, coin 2.
    for (std::size_t k = 0; k < std::max(coins.size(), pieces.size()); ++k) {
        if (k < coins.size()) order.push_back(coins[k]);
        if (k < pieces.size()) order.push_back(pieces[k]);
    }

    int notOwned = 0;
    for (const WeaponData* weapon : order) {
        if (!weapon) continue;
        auto made = platform::Assets::Instantiate(world(), weaponListItemPrefab.name, &container->transform());
        if (!made) {
            platform::Log::Error(made.error().file + ": " + made.error().reason);
            // The entries share one template, so the first failure ends the fill; entries made
            // before it stay.
            return;
        }
        UIWeaponItem* item = made.value()->Get<UIWeaponItem>();
        if (!item) continue;
        // The first two weapons at level 0 stay open and the later ones are locked: the count runs
        // 1, 2, 3, and 3 > 2 locks the third. Owned weapons and those at level -1 are not counted.
        // This has to come before weapon(), whose redraw reads isLocked.
        if (WeaponManager::GetWeaponLevel(*weapon) == 0) item->isLocked = ++notOwned > 2;
        item->weapon(weapon);
        item->isSelected(SameName(weapon, _selectedWeapon));
        item->selectWeaponSubject.Subscribe(*this, [this](const UIWeaponItem::Selection& s) {
            if (s.item) OnListTap(*s.item, s.locked);
        });
    }
}

void UIWeaponList::OnListTap(UIWeaponItem& item, bool locked) {
    // Set before the selection, because selectedWeapon redraws the panel at once and the purchase
    // button's price depends on this flag.
    selectedWeaponIsLocked = locked;
    selectedWeapon(item.weapon());
}

void UIWeaponList::OnSlotTap(UIWeaponItem& item) {
    // In equip mode a tap means "put it here" and never selects or buys.
    if (item.waitSwitch()) {
        // A slot not bought yet takes no weapon: the name would wait unseen in a slot the
        // player does not have.
        if (item.isLock() || !_selectedWeapon) {
            OnCancel();
            return;
        }
        PlayerManager::SetWeapon(_selectedWeapon, item.index);
        // Comes after SetWeapon: OnCancel looks up the current weapons again, finds the placed one
        // among them and keeps the equip button hidden.
        OnCancel();
        Reload();
        return;
    }
    if (!item.isLock()) {
        // An open slot without a weapon passes null, which closes the panel.
        selectedWeapon(item.weapon());
        return;
    }
    // Whichever locked slot was tapped, the next one in order is sold.
    const int price = PlayerManager::GetWeaponSlotCount() == 1 ? 900 : 3400;
    if (PlayerManager::coin() < price) {
        OfferCoins();
        return;
    }
    // Coins and slot count both change before the redraws, so prices, colours and locks come out
    // for the new state.
    PlayerManager::coin(PlayerManager::coin() - price);
    PlayerManager::UnlockWeaponSlot();
    UpdateRightInfo();
    Reload();
}

void UIWeaponList::OfferCoins() {
    UIWeaponListBounsPopup* popup = bounsPopup.get();
    if (!popup) return;
    // The offer is twice the current level's coins, so 150 would give 300. The pop-up runs the
    // callback when it closes, by which time this list may be gone, hence the reference in place
    // of this.
    popup->In(2 * PlayerManager::GetCurrentLevelCoin(), [self = platform::Ref<UIWeaponList>(this)] {
        if (UIWeaponList* list = self.get()) {
            list->UpdateRightInfo();
            list->Reload();
        }
    });
}

bool UIWeaponList::InEquipMode() const {
    // The cancel button's own active flag is the mode; there is no separate field to keep in step.
    // Without a cancel button the list never counts as being in equip mode.
    const platform::SceneObject* cancel = cancelButonn.get();
    return cancel && cancel->activeSelf();
}

void UIWeaponList::OnEquipIt() {
    for (const auto& slot : currentWeaponItems) {
        // Locked slots wait too; OnSlotTap turns a tap on one of them into a cancel.
        if (UIWeaponItem* item = slot.get()) item->waitSwitch(true);
    }
    Show(equipItButonn, false);
    Show(cancelButonn, true);
}

void UIWeaponList::OnCancel() {
    for (const auto& slot : currentWeaponItems) {
        if (UIWeaponItem* item = slot.get()) item->waitSwitch(false);
    }
    Show(cancelButonn, false);
    // Equipping is offered for an owned weapon, level 1 or more, that is in no slot yet.
    Show(equipItButonn, _selectedWeapon && WeaponManager::GetWeaponLevel(*_selectedWeapon) >= 1 &&
                            !IsCurrentWeapon(*_selectedWeapon));
}

void UIWeaponList::OnPurchase() {
    // A locked weapon is turned away before its price is looked at, so the player gets the tip and
    // not the coin offer.
    if (selectedWeaponIsLocked) {
        if (auto* tip = needUnlockMoreWeaponTip.get()) tip->ForceIn();
        return;
    }
    const WeaponData* weapon = _selectedWeapon;
    // Only a coin weapon not owned yet is for sale, whatever called this.
    if (!weapon || !weapon->IsCoinWeapon() || WeaponManager::GetWeaponLevel(*weapon) != 0) return;
    // Coins equal to the price are enough. Too few lead to the offer and leave the weapon unsold,
    // even once the reward is paid: the player has to press purchase again.
    if (PlayerManager::coin() < weapon->price) {
        OfferCoins();
        return;
    }
    PlayerManager::coin(PlayerManager::coin() - weapon->price);
    WeaponManager::UnlockWeapon(*weapon);
    UpdateRightInfo();
    Reload();
}

void UIWeaponList::OnShowAd() {
    const WeaponData* weapon = _selectedWeapon;
    if (!weapon) return;
    // The weapon asked for is the one unlocked, whatever is selected when the reward comes.
    LocalAdManager::Instance().ShowRewardedVideo(BaseAd::WeaponUnlock, [self = platform::Ref<UIWeaponList>(this), weapon] {
        // Stands outside the check on the list, so the player gets the weapon even if the store
        // has gone while the advert played. The captured record must therefore outlive the list.
        WeaponManager::UnlockWeapon(*weapon);
        if (UIWeaponList* list = self.get()) {
            list->UpdateRightInfo();
            list->Reload();
        }
    });
}

void UIWeaponList::UpdateRightInfo() {
    // Any redraw ends equip mode, so the slots do not go on waiting for a weapon that is no longer
    // the one shown. It runs first because OnCancel also sets the two buttons that are decided
    // again below.
    if (InEquipMode()) OnCancel();
    const WeaponData* weapon = _selectedWeapon;
    // With nothing selected both panels slide out and their contents stay as they were.
    if (!weapon) {
        if (auto* tween = rightInfo.get()) tween->Out();
        if (auto* tween = leftInfo.get()) tween->Out();
        return;
    }
    const int level = WeaponManager::GetWeaponLevel(*weapon);
    const bool forCoins = level == 0 && weapon->IsCoinWeapon();
    Show(purchaseButton, forCoins);
    if (forCoins) {
        // A locked weapon hands over -1 in place of its price, while the button itself stays
        // visible.
        if (auto* button = purchaseButton.get()) button->Price(selectedWeaponIsLocked ? -1 : weapon->price);
    }
    Show(equipItButonn, level >= 1 && !IsCurrentWeapon(*weapon));
    Show(cancelButonn, false);
    // The level picks the button: -1 the advert, 0 the purchase if it is a coin weapon, 1 or more
    // equipping unless the weapon is already in a slot.
    Show(adButton, level == -1);

    if (auto* picture = weaponImage.get()) StorePictures::Picture(*picture, weapon->imageSprite);
    if (auto* text = weaponNameText.get()) text->Value(TextUtils::Loc(weapon->name));
    // The damage is not in the weapon record; it comes from the bullet template, which is built
    // only the first time it is asked for.
    if (auto* text = bulletDamageText.get()) text->Value(std::to_string(BulletDamage(world(), weapon->bulletPrefab)));
    if (auto* text = fireIntervalText.get()) text->Value(ShortestDecimal(weapon->fireInterval));
    if (auto* row = selectedWeaponStars.get()) row->StarCount(weapon->starLevel);
    if (auto* tween = rightInfo.get()) tween->In();
    if (auto* tween = leftInfo.get()) tween->In();
}

}  // namespace gyre
