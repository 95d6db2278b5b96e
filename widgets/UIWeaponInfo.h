#pragma once
// The widget of one weapon slot on the in-level page: the weapon's picture, name and stars,
// whether it is selected, its reload progress and whether it ran out of ammunition. Each
// written value turns into its display; nothing else happens here.
#include <optional>

#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/WeaponData.h"
#include "tween/TweenColor.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {

class UIWeaponInfo : public platform::Component {
public:
    platform::Ref<platform::ui::Image> reloadFill;
    platform::Ref<TweenColor> fillAmmoOut;
    platform::Ref<platform::ui::Image> backgroundImage;
    platform::AssetRef<platform::ui::Sprite> selectedBackground;
    platform::AssetRef<platform::ui::Sprite> normalBackground;
    platform::Ref<platform::ui::Image> weaponImage;
    platform::Ref<platform::ui::Text> weaponNameText;  // the name in the current language
    platform::Ref<UIWeaponStars> weaponStars;

    bool selected = false;
    bool isAmmoOut = false;
    int ammoCur = 0;
    int ammoRest = 0;
    float reloadPercent = 0;

    bool Selected() const { return selected; }
    void Selected(bool value);
    bool IsAmmoOut() const { return isAmmoOut; }
    void IsAmmoOut(bool value);
    int AmmoCur() const { return ammoCur; }
    void AmmoCur(int value) { ammoCur = value; }
    int AmmoRest() const { return ammoRest; }
    void AmmoRest(int value) { ammoRest = value; }
    float ReloadPercent() const { return reloadPercent; }
    void ReloadPercent(float value);
    // The widget keeps its own copy of the record; nullptr for none.
    const WeaponData* Weapon() const { return weapon_ ? &*weapon_ : nullptr; }
    void Weapon(const WeaponData* weapon);

    void Reflect(platform::FieldVisitor& v) override;

private:
    std::optional<WeaponData> weapon_;
};

}  // namespace gyre
