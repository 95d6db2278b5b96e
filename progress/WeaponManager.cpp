/*
 * Builds weapon lists from the global record and keeps each weapon's level in the settings store.
 * Every list is made anew per call and holds non-owning pointers to the records; the filtered ones
 * reflect the levels at that moment. The unlock and upgrade methods read the current level first
 * and write only when the step is allowed.
 */
#include "progress/WeaponManager.h"

#include <algorithm>

#include "platform/store/Settings.h"
#include "progress/DataManager.h"

namespace gyre {
namespace {

// Drops references that resolve to nothing, so callers need no null checks, but an index here may
// differ from the authored one.
WeaponManager::Weapons Resolve(const std::vector<platform::RecordRef<WeaponData>>& refs) {
    WeaponManager::Weapons weapons;
    weapons.reserve(refs.size());
    for (const auto& ref : refs) {
        if (const WeaponData* weapon = ref.get()) weapons.push_back(weapon);
    }
    return weapons;
}

// Takes the list by value and thins it in place, which keeps its order. The predicate gets the
// weapon's level, not the weapon.
template <class Keep>
WeaponManager::Weapons Filter(WeaponManager::Weapons weapons, Keep keep) {
    std::erase_if(weapons, [&](const WeaponData* weapon) { return !keep(WeaponManager::GetWeaponLevel(*weapon)); });
    return weapons;
}

// Writes without checking; callers must have tested the present level, or it could move backwards.
void StoreLevel(const WeaponData& weapon, int level) {
    platform::Settings::Current().SetInt(WeaponManager::LevelKey(weapon.name), level);
}

}  // namespace

std::string WeaponManager::LevelKey(std::string_view weaponName) {
    std::string key(kLevelKeyPrefix);
    key += weaponName;
    return key;
}

// The initial weapon is matched by name before the store is read. Since it reports 1, both unlock
// methods leave it alone.
int WeaponManager::GetWeaponLevel(const WeaponData& weapon) {
    const WeaponData* initial = initialWeapon();
    if (initial && initial->name == weapon.name) return 1;
    return platform::Settings::Current().GetInt(LevelKey(weapon.name), 0);
}

WeaponManager::Weapons WeaponManager::coinWeapons() {
    // The shared record stays as authored; callers get the price order.
    Weapons weapons = Resolve(DataManager::GlobalData().coinWeapons);
    // Stable, so weapons of equal price keep their authored order and offsets into the list stay
    // repeatable.
    std::stable_sort(weapons.begin(), weapons.end(),
                     [](const WeaponData* a, const WeaponData* b) { return a->price < b->price; });
    return weapons;
}

WeaponManager::Weapons WeaponManager::debrisWeapons() { return Resolve(DataManager::GlobalData().debrisWeapons); }

const WeaponData* WeaponManager::initialWeapon() { return DataManager::GlobalData().initialWeapon.get(); }

const WeaponData* WeaponManager::GetWeapon(std::string_view name) {
    const GlobalData& data = DataManager::GlobalData();
    // The cheapest coin weapon of that name is the first in price order; no list is built for it.
    const WeaponData* found = nullptr;
    for (const auto& ref : data.coinWeapons) {
        const WeaponData* weapon = ref.get();
        // The strict comparison keeps the earlier of two equal prices, the same one the stable
        // sort in coinWeapons puts first.
        if (weapon && weapon->name == name && (!found || weapon->price < found->price)) found = weapon;
    }
    if (found) return found;
    for (const auto& ref : data.debrisWeapons) {
        const WeaponData* weapon = ref.get();
        if (weapon && weapon->name == name) return weapon;
    }
    const WeaponData* initial = data.initialWeapon.get();
    return initial && initial->name == name ? initial : nullptr;
}

// Level -1 is left out: a weapon whose pieces are complete counts as neither unacquired nor
// acquired in these filters.
WeaponManager::Weapons WeaponManager::GetUnacquiredWeapons() {
    Weapons weapons = GetUnacquiredCoinWeapons();
    const Weapons pieces = Filter(debrisWeapons(), [](int level) { return level == 0; });
    weapons.insert(weapons.end(), pieces.begin(), pieces.end());
    return weapons;
}

WeaponManager::Weapons WeaponManager::GetUnacquiredCoinWeapons() {
    return Filter(coinWeapons(), [](int level) { return level == 0; });
}

WeaponManager::Weapons WeaponManager::GetAcquiredCoinWeapons() {
    return Filter(coinWeapons(), [](int level) { return level > 0; });
}

WeaponManager::Weapons WeaponManager::GetLv1CoinWeapons() {
    return Filter(coinWeapons(), [](int level) { return level == 1; });
}

// Goes by authored order and passes over level -1, so once a weapon's pieces are complete the next
// one becomes current, even before the first is claimed.
const WeaponData* WeaponManager::GetCurrentPieceWeapon() {
    for (const WeaponData* weapon : debrisWeapons()) {
        if (GetWeaponLevel(*weapon) == 0) return weapon;
    }
    return nullptr;
}

const WeaponData* WeaponManager::GetCurrentCoinWeapon(int offset) {
    const Weapons weapons = coinWeapons();
    // The offset counts weapons of any level. With levels 0, 1, 0 in price order, offset 0 gives
    // the first and offset 1 the third. A negative offset acts as 0, and one past the end gives
    // nullptr.
    for (std::size_t i = static_cast<std::size_t>(std::max(offset, 0)); i < weapons.size(); ++i) {
        if (GetWeaponLevel(*weapons[i]) == 0) return weapons[i];
    }
    return nullptr;
}

void WeaponManager::UnlockPieceWeapon(const WeaponData& weapon) {
    if (GetWeaponLevel(weapon) == 0) StoreLevel(weapon, -1);
}

// Accepts both starting points: a bought weapon goes from 0 to 1, a piece weapon from -1 to 1.
// Repeated calls change nothing.
void WeaponManager::UnlockWeapon(const WeaponData& weapon) {
    const int level = GetWeaponLevel(weapon);
    if (level == 0 || level == -1) StoreLevel(weapon, 1);
}

void WeaponManager::UpgradeWeapon(const WeaponData& weapon) {
    if (GetWeaponLevel(weapon) == 1) StoreLevel(weapon, 2);
}

}  // namespace gyre
