#pragma once
// One weapon slot of a level: the weapon in it (the game screen puts a buffed copy here before
// play) and the authored clip count, which no logic reads.
#include <memory>

#include "platform/content/FieldVisitor.h"
#include "platform/content/Record.h"
#include "progress/WeaponData.h"

namespace gyre {

struct WeaponInfo {
    std::shared_ptr<const WeaponData> data;  // may be empty
    int maxAmmo = 0;

    // The weapon authored in the scene ("record:Weapon Laser"); taken into `data` at creation.
    platform::RecordRef<WeaponData> authored;

    void Reflect(platform::FieldVisitor& v);
    // Takes the authored record into `data` (shared, not copied) when `data` is empty.
    void TakeAuthored();
};

}  // namespace gyre
