#pragma once
// Autoplay between levels, through the controls only, as a thrifty player would: in the bonus
// scene it takes the best free card (and one more when a video can be shown); in the success
// store it buys a weapon card it can afford; on the home page it buys the next slot or the
// cheapest coin weapon it does not own once it can pay, and equips its best weapons.
// Every purchase or card it sees take effect goes into the ShopLog.
#include <string>

#include "app/AutoplayPointer.h"
#include "platform/scene/World.h"

namespace gyre {

class UISelectItem;
class UIWeaponList;

class AutoplayShop {
public:
    bool enabled = true;  // --set autoplay.shop=false

    // True while it acts on the screen now showing; false when it has nothing to do there.
    bool Run(platform::World& world, AutoplayPointer& pointer);

private:
    bool RunCards(platform::World& world, AutoplayPointer& pointer, UISelectItem& page);
    bool RunStore(platform::World& world, AutoplayPointer& pointer, UIWeaponList& list);
    // Notes what the last click did, once it shows.
    void Settle();

    struct Pending {
        std::string kind;  // empty: nothing pending
        std::string name;
        int price = 0;
        int coinsBefore = 0;
        int frames = 0;
    } pending_;
};

}  // namespace gyre
