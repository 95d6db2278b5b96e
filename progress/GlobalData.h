#pragma once
// The root of the game's content: the authored level set, the weapon catalogue, the buffs and
// a few switches.
#include <array>
#include <string>
#include <vector>

#include "platform/content/Record.h"
#include "progress/BuffData.h"
#include "progress/LevelData.h"
#include "progress/WeaponData.h"

namespace gyre {

class GlobalData : public platform::Record {
public:
    enum class BloodType { Default = 0, Green = 1, None = 2 };

    std::vector<LevelData> Levels;  // the authored (A) level set, in play order
    platform::RecordRef<WeaponData> initialWeapon;
    std::vector<platform::RecordRef<WeaponData>> coinWeapons;
    std::vector<platform::RecordRef<WeaponData>> debrisWeapons;  // piece weapons, in unlock order
    std::vector<platform::RecordRef<BuffData>> buffs;
    bool debugMode = false;
    // Layer names the player's aim ray can hit; see PlayerAimLayers for the mask.
    std::vector<std::string> playerAimLayerMask;
    // The one value written at run time: the debug tools choose the blood effect on the shared record.
    mutable BloodType bloodType = BloodType::Default;
    bool noAd = false;  // the stub advert back end grants rewards at once

    unsigned PlayerAimLayers() const;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::GlobalData::BloodType> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Default", 0}, {"Green", 1}, {"None", 2}}};
};
