/*
 * Passes the player's values straight to and from the settings store and keeps no copy. Weapons
 * are stored by name under one key per slot and buffs as one comma-separated list; the getters
 * turn those names back into records through WeaponManager and the global record. The setters for
 * coins, HP and shields store first and publish afterwards, so a listener that reads the value
 * back finds the new one. The exception is reduceHPSubject, which is published before the write.
 */
#include "progress/PlayerManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/store/Settings.h"
#include "progress/DataManager.h"
#include "progress/WeaponManager.h"

namespace gyre {
namespace {

platform::Store& Store() { return platform::Settings::Current(); }

// Any stored number above 0 is on; `absent` decides for a key that was never written.
bool GetSwitch(std::string_view key, int absent) { return Store().GetInt(key, absent) > 0; }
void SetSwitch(std::string_view key, bool on) { Store().SetInt(key, on ? 1 : 0); }

}  // namespace

std::string PlayerManager::WeaponSlotKey(int index) {
    std::string key(currentWeaponKey);
    // Adds a single digit, so slot 2 gives "currentWeapon2"; this works for indices 0 to 9 only.
    key += static_cast<char>('0' + index);
    return key;
}

int PlayerManager::coin() { return Store().GetInt(coinKey, 0); }

void PlayerManager::coin(int value) {
    Store().SetInt(coinKey, value);
    Store().Flush();
    coinSubject.Publish(value);
}

float PlayerManager::currentHP() { return Store().GetFloat(currentHPKey, kDefaultHP); }

void PlayerManager::currentHP(float value) {
    // A negative or not-a-number value is stored as 0, never as itself.
    if (!(value > 0)) value = 0;
    // Has to precede the write, because the getter reads the old HP from the store. Writing the
    // same or a higher value skips this subject and reaches currentHPSubject alone.
    if (currentHP() > value) reduceHPSubject.Publish(value);
    Store().SetFloat(currentHPKey, value);
    currentHPSubject.Publish(value);
}

int PlayerManager::maxHP() { return Store().GetInt(maxHPKey, static_cast<int>(kDefaultHP)); }
void PlayerManager::maxHP(int value) { Store().SetInt(maxHPKey, value); }

int PlayerManager::currentShieldCount() { return Store().GetInt(currentShieldCountKey, 0); }

void PlayerManager::currentShieldCount(int value) {
    Store().SetInt(currentShieldCountKey, value);
    currentShieldCountSubject.Publish(value);
}

int PlayerManager::currentPieceCount() { return Store().GetInt(pieceCountKey, 0); }
void PlayerManager::currentPieceCount(int value) { Store().SetInt(pieceCountKey, value); }

bool PlayerManager::hasSound() { return GetSwitch(soundSwitchKey, 1); }
void PlayerManager::hasSound(bool on) { SetSwitch(soundSwitchKey, on); }
bool PlayerManager::hasHaptic() { return GetSwitch(hapticSwitchKey, 1); }
void PlayerManager::hasHaptic(bool on) { SetSwitch(hapticSwitchKey, on); }
bool PlayerManager::enabledGreenScreen() { return GetSwitch(greenScreenKey, 0); }
void PlayerManager::enabledGreenScreen(bool on) { SetSwitch(greenScreenKey, on); }
bool PlayerManager::isShowGuide() { return GetSwitch(showGuideKey, 1); }
void PlayerManager::isShowGuide(bool on) { SetSwitch(showGuideKey, on); }

PlayerManager::Weapons PlayerManager::CurrentWeapons() {
    Weapons weapons{};
    // The cap keeps a larger stored count from running past the array; slots that are not owned
    // stay null from the initialisation above.
    const int owned = std::min(GetWeaponSlotCount(), maxWeaponCount);
    for (int i = 0; i < owned; ++i) {
        const WeaponData* weapon = WeaponManager::GetWeapon(Store().GetString(WeaponSlotKey(i)));
        if (i == 0 && !weapon) weapon = WeaponManager::initialWeapon();
        weapons[static_cast<std::size_t>(i)] = weapon;
    }
    // Comes last so that it covers whatever slot 0 was given. Reading does not change the stored
    // slot, so its own weapon is back once the trial is cleared.
    if (const WeaponData* trial = CurrentTryWeapon()) weapons[0] = trial;
    return weapons;
}

void PlayerManager::CurrentWeapons(std::span<const WeaponData* const> weapons) {
    if (weapons.size() != maxWeaponCount) {
        throw std::out_of_range("PlayerManager.CurrentWeapons needs " + std::to_string(maxWeaponCount) +
                                " slots, got " + std::to_string(weapons.size()));
    }
    // All three slots are written, whatever number is owned; a null entry is stored as an empty
    // name, which overwrites the weapon saved there before.
    for (int i = 0; i < maxWeaponCount; ++i) {
        const WeaponData* weapon = weapons[static_cast<std::size_t>(i)];
        Store().SetString(WeaponSlotKey(i), weapon ? std::string_view(weapon->name) : std::string_view());
    }
}

const WeaponData* PlayerManager::CurrentTryWeapon() {
    const std::string name = Store().GetString(currentTryWeaponKey);
    return name.empty() ? nullptr : WeaponManager::GetWeapon(name);
}

void PlayerManager::CurrentTryWeapon(const WeaponData* weapon) {
    Store().SetString(currentTryWeaponKey, weapon ? std::string_view(weapon->name) : std::string_view());
}

PlayerManager::Buffs PlayerManager::CurrentBuffs() {
    Buffs held;
    const std::string stored = Store().GetString(currentBuffKey);
    const auto& buffs = DataManager::GlobalData().buffs;
    const std::string_view all(stored);
    std::size_t start = 0;
    // For "fire,ice" the pieces are 0 to 4 and 5 to 8; start then becomes 9, past the size of 8,
    // and the loop ends. A name listed twice is held twice.
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view piece = all.substr(start, end - start);
        // A buff's saved name is its asset name, which is also the name its reference holds.
        for (const auto& ref : buffs) {
            if (ref.name != piece) continue;
            if (const BuffData* buff = ref.get()) held.push_back(buff);
            // The first reference with the name settles the piece, even if it has no record behind
            // it.
            break;
        }
        start = end + 1;
    }
    return held;
}

// Names are joined with commas and split at commas on reading, so an asset name must not contain
// one.
void PlayerManager::CurrentBuffs(std::span<const BuffData* const> buffs) {
    std::string joined;
    bool first = true;
    for (const BuffData* buff : buffs) {
        if (!buff) continue;
        // A flag and not the position decides on the comma, so a skipped null at the front leaves
        // no stray separator.
        if (!first) joined += ',';
        joined += buff->assetName();
        first = false;
    }
    Store().SetString(currentBuffKey, joined);
}

void PlayerManager::SetWeapon(const WeaponData* weapon, int index) {
    if (index < 0 || index >= maxWeaponCount) {
        throw std::out_of_range("PlayerManager.SetWeapon: slot " + std::to_string(index) + " is not 0, 1 or 2");
    }
    // The setter takes complete sets only, so the other two slots are read first and written back
    // along with the changed one.
    Weapons weapons = CurrentWeapons();
    weapons[static_cast<std::size_t>(index)] = weapon;
    CurrentWeapons(weapons);
}

int PlayerManager::GetWeaponSlotCount() { return Store().GetInt(weaponSlotCountKey, 1); }

void PlayerManager::UnlockWeaponSlot() {
    // Stops at three: a further unlock stores the same count again.
    Store().SetInt(weaponSlotCountKey, std::min(GetWeaponSlotCount() + 1, maxWeaponCount));
}

void PlayerManager::ClearTryWeapons() { CurrentTryWeapon(nullptr); }

// An empty span is stored as an empty list, so the key is overwritten and not removed.
void PlayerManager::ClearBuffs() { CurrentBuffs({}); }

int PlayerManager::GetCurrentLevelCoin() { return Store().GetInt(currentLevelCoinKey, kDefaultLevelCoin); }

void PlayerManager::SetCurrentLevelCoin(int coin) { Store().SetInt(currentLevelCoinKey, coin); }

}  // namespace gyre
