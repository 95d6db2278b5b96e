#pragma once
// The player's saved state: every value is read from and written to the settings store on each
// access, so nothing goes stale. Coins, shields and HP publish their changes.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rx/Subject.h"

namespace gyre {

class BuffData;
class WeaponData;

class PlayerManager {
public:
    static constexpr std::string_view coinKey = "coin";
    static constexpr std::string_view currentHPKey = "currentHP";
    static constexpr std::string_view maxHPKey = "maxHP";
    static constexpr std::string_view currentShieldCountKey = "currentShieldCount";
    static constexpr std::string_view currentWeaponKey = "currentWeapon";  // followed by the slot index
    static constexpr std::string_view currentTryWeaponKey = "CurrentTryWeapon";
    static constexpr std::string_view pieceCountKey = "pieceCount";
    static constexpr std::string_view currentBuffKey = "currentBuff";
    static constexpr std::string_view soundSwitchKey = "soundSwitch";
    static constexpr std::string_view hapticSwitchKey = "hapticSwitch";
    static constexpr std::string_view greenScreenKey = "greenScreenSwitch";
    static constexpr std::string_view showGuideKey = "showGuide";
    static constexpr std::string_view weaponSlotCountKey = "WeaponSlotCountKey";
    static constexpr std::string_view currentLevelCoinKey = "CurrentLevelCoinKey";
    static constexpr int maxWeaponCount = 3;
    static constexpr float kDefaultHP = 500;
    static constexpr int kDefaultLevelCoin = 100;

    using Weapons = std::array<const WeaponData*, maxWeaponCount>;
    using Buffs = std::vector<const BuffData*>;

    // Whether this run has chosen its level-set variant yet.
    static inline bool isLoadBonusBoss = false;
    static inline platform::Subject<int> coinSubject;
    static inline platform::Subject<int> currentShieldCountSubject;
    static inline platform::Subject<float> currentHPSubject;
    // Hears the new HP after a write that lowered it, before currentHPSubject does.
    static inline platform::Subject<float> reduceHPSubject;

    // Writing coins also flushes the store to disk at once.
    static int coin();
    static void coin(int value);
    // Never below 0; no upper bound here, healers clamp to maxHP themselves.
    static float currentHP();
    static void currentHP(float value);
    static int maxHP();
    static void maxHP(int value);
    static int currentShieldCount();
    static void currentShieldCount(int value);
    static int currentPieceCount();
    static void currentPieceCount(int value);
    static bool hasSound();
    static void hasSound(bool on);
    static bool hasHaptic();
    static void hasHaptic(bool on);
    static bool enabledGreenScreen();
    static void enabledGreenScreen(bool on);
    static bool isShowGuide();
    static void isShowGuide(bool on);
    // Always 1; the variant lives in the remote configuration.
    static int bonusboss() { return 1; }
    static void bonusboss(int) {}

    // Slots beyond the owned count are empty; slot 0 falls back to the initial weapon; a trial
    // weapon takes slot 0 while it is set.
    static Weapons CurrentWeapons();
    // Needs exactly three entries (std::out_of_range otherwise, nothing stored).
    static void CurrentWeapons(std::span<const WeaponData* const> weapons);
    static const WeaponData* CurrentTryWeapon();
    static void CurrentTryWeapon(const WeaponData* weapon);
    // In the order gained; names that match no buff are skipped.
    static Buffs CurrentBuffs();
    static void CurrentBuffs(std::span<const BuffData* const> buffs);

    // `index` 0..2, else std::out_of_range and nothing stored.
    static void SetWeapon(const WeaponData* weapon, int index);
    static int GetWeaponSlotCount();
    static void UnlockWeaponSlot();
    static void ClearTryWeapons();
    static void ClearBuffs();
    static int GetCurrentLevelCoin();
    static void SetCurrentLevelCoin(int coin);

    static std::string WeaponSlotKey(int index);
};

}  // namespace gyre
