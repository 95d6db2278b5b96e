#pragma once
// The weapon catalogue and each weapon's saved level ("Weapon_" + name): 0 not acquired,
// -1 pieces complete but not claimed, 1 owned, 2 upgraded. Levels only move forward.
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

class WeaponData;

class WeaponManager {
public:
    using Weapons = std::vector<const WeaponData*>;

    static constexpr std::string_view kLevelKeyPrefix = "Weapon_";
    static std::string LevelKey(std::string_view weaponName);

    // 1 for the initial weapon whatever is stored; else the stored level, 0 when never written.
    static int GetWeaponLevel(const WeaponData& weapon);

    // Coin weapons by ascending price; piece weapons in unlock order.
    static Weapons coinWeapons();
    static Weapons debrisWeapons();
    static const WeaponData* initialWeapon();

    // Coin weapons (price order), then piece weapons, then the initial weapon; nullptr when none has it.
    static const WeaponData* GetWeapon(std::string_view name);

    static Weapons GetUnacquiredWeapons();
    static Weapons GetUnacquiredCoinWeapons();
    static Weapons GetAcquiredCoinWeapons();
    static Weapons GetLv1CoinWeapons();
    // The piece weapon that collected pieces count towards; nullptr when all are unlocked.
    static const WeaponData* GetCurrentPieceWeapon();
    // The first coin weapon of level 0 after skipping the `offset` cheapest.
    static const WeaponData* GetCurrentCoinWeapon(int offset = 0);

    static void UnlockPieceWeapon(const WeaponData& weapon);
    static void UnlockWeapon(const WeaponData& weapon);
    static void UpgradeWeapon(const WeaponData& weapon);
};

}  // namespace gyre
