#pragma once
// Autoplay between levels, through the controls only, as a thrifty player would: in the bonus
// scene it takes the best free card (and one more when a video can be shown); in the success
// store it buys a weapon card it can afford; on the home page it buys the next slot or the
// cheapest coin weapon it does not own once it can pay, and equips its best weapons.
// Every purchase, card and equip it sees take effect goes into the ShopLog.
#include <string>
#include <vector>

#include "app/AutoplayPointer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace platform::ui {
class RectTransform;
}

namespace gyre {

class UICardItem;
class UISelectItem;
class UIWeaponList;
class WeaponData;

class AutoplayShop {
public:
    bool enabled = true;  // --set autoplay.shop=false

    // True while it acts on the screen now showing; false when it has nothing to do there.
    bool Run(platform::World& world, AutoplayPointer& pointer);

    // The weapons it would have in its slots: the owned ones with the most stars first.
    static std::vector<const WeaponData*> BestWeapons(int count);

private:
    bool RunCards(platform::World& world, AutoplayPointer& pointer, UISelectItem& page);
    bool RunList(platform::World& world, AutoplayPointer& pointer, UIWeaponList& list);
    bool RunSuccessStore(platform::World& world, AutoplayPointer& pointer);
    bool OpenListFromHome(platform::World& world, AutoplayPointer& pointer, UIWeaponList& list);
    // Whether the store has work for it now: a purchase it can pay or a better weapon to equip.
    bool StoreWork() const;
    bool Click(platform::World& world, AutoplayPointer& pointer, const platform::SceneObject* control);
    // Notes what the last click did once it shows, or forgets it after a while.
    void Settle();

    struct Pending {
        std::string kind;  // "weapon", "slot", "card", "equip"; empty: nothing pending
        std::string name;
        int price = 0;
        int before = 0;  // slot count, for a slot
        platform::Ref<UICardItem> card;
        int frames = 0;
    } pending_;
    int wait_ = 0;                       // frames to let the screen settle before the next click
    platform::Ref<UISelectItem> paidTried_;  // the hand of the last paid card attempt
    std::string doneAt_;                  // the state in which the store last had nothing to do
    std::vector<UIWeaponList*> lists_;
    std::vector<UISelectItem*> pages_;
    std::vector<UICardItem*> cards_;
};

}  // namespace gyre
