#pragma once
// One weapon of the store: a slot of the player's slot row (`isEquiped`) or an entry of the
// catalogue list. Writing `weapon`, `isSelected`, `isLock` or `waitSwitch` redraws it from the
// catalogue and the player state; a tap publishes the item on `selectWeaponSubject`.
#include "platform/content/NamedRef.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace gyre {

class UIWeaponStars;
class WeaponData;

class UIWeaponItem : public platform::Component, public platform::ui::PointerClickHandler {
public:
    struct Selection {
        UIWeaponItem* item = nullptr;
        bool locked = false;
    };

    platform::Ref<platform::ui::Image> bgImage;
    platform::AssetRef<platform::ui::Sprite> redBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> blueBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> purpleBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> orangeBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> greenBackgroundImage;
    platform::Ref<platform::ui::Image> weaponImage;
    platform::Ref<platform::ui::Image> switchImage;     // may be empty
    platform::Ref<platform::ui::Image> unlockSoltImage;  // may be empty
    platform::Ref<platform::SceneObject> ad;
    platform::Ref<platform::SceneObject> equipped;  // may be empty
    platform::Ref<platform::SceneObject> buy;       // may be empty
    platform::Ref<platform::ui::Text> buyCoinText;
    platform::Ref<platform::SceneObject> lockObject;
    platform::Ref<UIWeaponStars> stars;
    bool _isEquiped = false;
    int index = 0;
    platform::Subject<Selection> selectWeaponSubject;
    const WeaponData* _weapon = nullptr;
    bool _isSelected = false;
    bool _lock = false;
    bool _waitSwitch = false;
    bool isLocked = false;
    bool showAd = false;

    bool isEquiped() const { return _isEquiped; }
    void isEquiped(bool value) { _isEquiped = value; }
    const WeaponData* weapon() const { return _weapon; }
    void weapon(const WeaponData* value);
    bool isSelected() const { return _isSelected; }
    void isSelected(bool value);
    bool isLock() const { return _lock; }
    void isLock(bool value);
    bool waitSwitch() const { return _waitSwitch; }
    void waitSwitch(bool value);

    // Publishes (this item, isLocked).
    void OnSelect();
    void OnPointerClick(const platform::ui::PointerEvent* event) override;

    // The price of the slot this locked slot item offers: 900 for slot 1, else 3400.
    static int SlotPrice(int slotIndex);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;

private:
    void Refresh();
    void ShowPrice(int price);

    std::string templatePicture_;  // the picture the template gave weaponImage
};

}  // namespace gyre
