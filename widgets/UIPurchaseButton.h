#pragma once
// The store's price button: the price in coin notation on the background that says whether the
// player can pay it, or "???" and a tip for a weapon that cannot be bought yet.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace gyre {

class UIPurchaseButton : public platform::Component {
public:
    platform::Ref<platform::SceneObject> canBG;  // affordable
    platform::Ref<platform::SceneObject> notBG;  // not affordable, or not for sale
    platform::Ref<platform::SceneObject> needUnlockMoreWeaponTip;
    platform::Ref<platform::ui::Text> priceText;

    // 0 or less: not for sale ("???").
    void Price(int price);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
