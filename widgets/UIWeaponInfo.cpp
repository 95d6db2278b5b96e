/*
 * Passes values written by its owner on to the UI parts that show them. The display setters store
 * the value first and then update the part if its reference resolves, so a widget built without
 * that part still reports the value. The ammunition counts are stored and have no display here.
 */
#include "widgets/UIWeaponInfo.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/TextUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIWeaponInfo>("UIWeaponInfo");
}

void UIWeaponInfo::Reflect(platform::FieldVisitor& v) {
    v.Field("reloadFill", reloadFill);
    v.Field("fillAmmoOut", fillAmmoOut);
    v.Field("backgroundImage", backgroundImage);
    v.Field("selectedBackground", selectedBackground);
    v.Field("normalBackground", normalBackground);
    v.Field("weaponImage", weaponImage);
    v.Field("weaponNameText", weaponNameText);
    v.Field("weaponStars", weaponStars);
}

void UIWeaponInfo::Selected(bool value) {
    selected = value;
    if (platform::ui::Image* back = backgroundImage.get()) {
        back->SetSprite(value ? selectedBackground.name : normalBackground.name);
    }
}

void UIWeaponInfo::IsAmmoOut(bool value) {
    isAmmoOut = value;
    if (TweenColor* tint = fillAmmoOut.get()) tint->State(value);
}

void UIWeaponInfo::ReloadPercent(float value) {
    reloadPercent = value;
    if (platform::ui::Image* fill = reloadFill.get()) fill->FillAmount(value);
}

void UIWeaponInfo::Weapon(const WeaponData* weapon) {
    // The copy lets Weapon() answer after the caller's record has gone; the drawing below still
    // reads the caller's record.
    if (weapon) weapon_ = *weapon;
    else weapon_.reset();
    platform::ui::Image* picture = weaponImage.get();
    platform::ui::Text* name = weaponNameText.get();
    UIWeaponStars* stars = weaponStars.get();
    if (weapon) {
        if (picture) {
            picture->SetSprite(weapon->imageSprite);
            // An emptied slot hides its picture through alpha 0 and leaves the sprite in place, so
            // a new weapon has to bring the alpha back.
            picture->color.a = 1;
        }
        if (name) name->Value(TextUtils::Loc(weapon->name));
        if (stars) stars->StarCount(weapon->starLevel);
    } else {
        if (picture) picture->color.a = 0;
        if (name) name->Value("");
        if (stars) stars->StarCount(0);
    }
}

}  // namespace gyre
