#pragma once
// Drives the store showcase scene through its views, one after another, without touching the
// player's progress: the store with a weapon selected, then the coin pop-up, then the card page.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace gyre {

class UIPage;
class UIWeaponList;

class StoreShowcase : public platform::Component {
public:
    platform::Ref<UIWeaponList> weaponList;
    platform::Ref<UIPage> selectItem;
    float secondsPerView = 3;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    platform::Routine Views();
};

}  // namespace gyre
