/*
 * Prepares the weapons a level is played with. Fill must come before GameManager::ApplyWeapons,
 * which takes the clip sizes from the weapons placed here.
 */
#include "core/WeaponSlots.h"

#include "core/GameManager.h"
#include "progress/PlayerManager.h"

namespace gyre {

std::shared_ptr<const WeaponData> WeaponSlots::Buffed(const WeaponData& weapon, std::span<const BuffData* const> buffs) {
    // The buffs change this copy only, so the player's weapon keeps its own values and refilling
    // does not stack them.
    auto copy = std::make_shared<WeaponData>(weapon);
    for (const BuffData* buff : buffs) {
        if (buff->doubleShooter) copy->doubleShooter = true;
        if (buff->addShootSpeed > 0) {
            // Two buffs of 0.2 take a reload of 2 seconds to 1.6, then 1.28.
            copy->reloadTime -= buff->addShootSpeed * copy->reloadTime;
            copy->fireInterval -= copy->fireInterval * buff->addShootSpeed;
        }
    }
    return copy;
}

void WeaponSlots::Fill(GameManager& level) {
    const PlayerManager::Weapons owned = PlayerManager::CurrentWeapons();
    const PlayerManager::Buffs buffs = PlayerManager::CurrentBuffs();
    const int count = PlayerManager::GetWeaponSlotCount();
    for (int i = 0; i < PlayerManager::maxWeaponCount && i < count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (!owned[slot] || slot >= level.weapons.size()) continue;
        level.weapons[slot].data = Buffed(*owned[slot], buffs);
    }
}

}  // namespace gyre
