#pragma once
// The weapon store: the player's slot row, the catalogue list, the panel of the selected weapon
// with its buttons, and the coins-for-advert pop-up. It keeps nothing across visits: every
// activation and every change rebuilds it from the catalogue and the player state.
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gyre {

class TweenAlpha;
class TweenPosition;
class UIPurchaseButton;
class UIWeaponItem;
class UIWeaponListBounsPopup;
class UIWeaponStars;
class WeaponData;

class UIWeaponList : public platform::Component {
public:
    platform::Ref<platform::SceneObject> weaponListContainer;
    platform::TemplateRef weaponListItemPrefab;
    std::vector<platform::Ref<UIWeaponItem>> currentWeaponItems;  // slots 0 to 2
    platform::Ref<platform::SceneObject> equipItButonn;
    platform::Ref<platform::SceneObject> cancelButonn;
    platform::Ref<UIPurchaseButton> purchaseButton;
    platform::Ref<platform::SceneObject> adButton;
    platform::Ref<platform::ui::Image> weaponImage;
    platform::Ref<platform::ui::Text> weaponNameText;
    platform::Ref<platform::ui::Text> bulletDamageText;
    platform::Ref<platform::ui::Text> fireIntervalText;
    platform::Ref<UIWeaponStars> selectedWeaponStars;
    platform::Ref<TweenPosition> rightInfo;
    platform::Ref<TweenPosition> leftInfo;
    platform::Ref<TweenAlpha> needUnlockMoreWeaponTip;
    platform::Ref<UIWeaponListBounsPopup> bounsPopup;
    const WeaponData* _selectedWeapon = nullptr;
    bool selectedWeaponIsLocked = false;

    const WeaponData* selectedWeapon() const { return _selectedWeapon; }
    // Takes a weapon of another name (none has no name) and redraws the panel.
    void selectedWeapon(const WeaponData* weapon);

    void Reload();
    void OnEquipIt();
    void OnCancel();
    void OnPurchase();
    void OnShowAd();
    void UpdateRightInfo();

    // The list items now under the container, in list order (autoplay and tests read them).
    std::vector<UIWeaponItem*> ListItems() const;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void OnActivate() override;
    void Start() override;

private:
    bool started_ = false;
    void OnSlotTap(UIWeaponItem& item);
    void OnListTap(UIWeaponItem& item, bool locked);
    void OfferCoins();
    bool InEquipMode() const;
};

}  // namespace gyre
