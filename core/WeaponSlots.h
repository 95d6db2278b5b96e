#pragma once
// How a level's slots are filled before play: a copy of each owned weapon with the held buffs
// applied. The in-level screen does this at its start; a run without a screen does it itself.
#include <memory>
#include <span>

#include "progress/BuffData.h"
#include "progress/WeaponData.h"

namespace gyre {

class GameManager;

class WeaponSlots {
public:
    // A copy of `weapon` with the buffs applied in order: double shooters, and faster fire and
    // reload that compound.
    static std::shared_ptr<const WeaponData> Buffed(const WeaponData& weapon, std::span<const BuffData* const> buffs);
    // Slots below the owned count that hold a player's weapon get its buffed copy; the others
    // keep what the scene authored.
    static void Fill(GameManager& level);
};

}  // namespace gyre
