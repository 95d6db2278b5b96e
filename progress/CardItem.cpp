/*
 * Deals reward cards and carries out what a chosen card grants. The RandomCardItem overloads
 * narrow down to the one taking a type, which builds the card from the player's state and the
 * global data; the store draw takes its weapons from WeaponManager instead. Dealing changes
 * nothing for the player: only Apply writes to PlayerManager. Cards point to weapon and buff
 * records without owning them, so the records must outlive the cards.
 */
#include "progress/CardItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/time/Random.h"
#include "progress/CoinUtils.h"
#include "progress/DataManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"

namespace gyre {
namespace {

using Type = CardItem::CardItemType;
using Color = CardItem::CardColor;

int RandomInt(int from, int toExcluded) { return platform::Random::Shared().Range(from, toExcluded); }

// Coin sums are worked out wide and held at the limits of a stored coin count.
int CoinClamp(std::int64_t value) {
    // The clamp is done in 64 bits, before the cast, so a sum too large for int stops at the limit
    // instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Buffs are compared by asset name, not by address, and null entries in the list are passed over.
bool Held(const BuffData& buff, std::span<const BuffData* const> held) {
    return std::any_of(held.begin(), held.end(),
                       [&](const BuffData* other) { return other && other->assetName() == buff.assetName(); });
}

std::optional<CardItem> BuffCard(CardItem::Buffs excludeBuffs) {
    const PlayerManager::Buffs held = PlayerManager::CurrentBuffs();
    std::vector<const BuffData*> candidates;
    for (const auto& ref : DataManager::GlobalData().buffs) {
        const BuffData* buff = ref.get();
        // Leaves out buffs the player already has as well as those the caller excludes, for
        // instance to keep two cards of one deal different.
        if (buff && !Held(*buff, held) && !Held(*buff, excludeBuffs)) candidates.push_back(buff);
    }
    // With no buff left the draw falls back to a shield card, so asking for a buff still gives a
    // card, though its Type is then AddShield.
    if (candidates.empty()) return CardItem::RandomCardItem(Type::AddShield, false, {});
    const BuffData* buff = candidates[static_cast<std::size_t>(RandomInt(0, static_cast<int>(candidates.size())))];
    return CardItem(Type::Buff, 0, "", nullptr, buff, Color::Red);
}

}  // namespace

CardItem::CardItem(CardItemType type, int count, std::string info, const WeaponData* weapon, const BuffData* buff,
                   CardColor color)
    : Type(type), Count(count), Info(std::move(info)), Weapon(weapon), Color(color), Buff(buff) {}

std::optional<CardItem> CardItem::RandomCardItem(Buffs excludeBuffs) { return RandomCardItem(false, excludeBuffs); }

std::optional<CardItem> CardItem::RandomCardItem(bool isBuy, Buffs excludeBuffs) {
    // The free draw casts 2 to 5 straight to the enum, AddHP to Buff, which leaves out the weapon
    // types 0 and 1. Renumbering or inserting card types changes what is dealt here.
    const CardItemType type = isBuy ? (RandomInt(0, 2) == 0 ? Type::AddShield : Type::AddHP)
                                    : static_cast<CardItemType>(RandomInt(2, 6));
    return RandomCardItem(type, isBuy, excludeBuffs);
}

std::optional<CardItem> CardItem::RandomCardItem(CardItemType type) { return RandomCardItem(type, false, {}); }

std::optional<CardItem> CardItem::RandomCardItem(CardItemType type, bool, Buffs excludeBuffs) {
    switch (type) {
        case Type::AddHP: {
            const int count = RandomInt(0, 2) == 0 ? 25 : 100;
            return CardItem(type, count, std::to_string(count) + "%", nullptr, nullptr, Color::Green);
        }
        case Type::AddCoin: {
            // The range follows the coins of the current level: with 300 it is 600 to 1500, shown
            // as "600-1.5K". Count is drawn now, so the amount is fixed when the card is dealt
            // although the card shows only the range.
            const std::int64_t c = PlayerManager::GetCurrentLevelCoin();
            const int low = CoinClamp(2 * c), high = CoinClamp(5 * c);
            return CardItem(type, RandomInt(low, high),
                            CoinUtils::ConvertToCoinString(low) + "-" + CoinUtils::ConvertToCoinString(high), nullptr,
                            nullptr, Color::Orange);
        }
        case Type::AddShield: {
            const bool three = RandomInt(0, 2) == 1;
            return CardItem(type, three ? 3 : 1, three ? "+3" : "+1", nullptr, nullptr, Color::Blue);
        }
        case Type::Buff:
            return BuffCard(excludeBuffs);
        default:
            return std::nullopt;
    }
}

// Takes the first two entries as they stand, so cheapest and second cheapest depend on the order
// in which WeaponManager lists them. No card is made when the list is empty or the type is not a
// weapon type.
std::optional<CardItem> CardItem::RandomWeaponStoreCardItem(CardItemType type) {
    const WeaponManager::Weapons unacquired = WeaponManager::GetUnacquiredCoinWeapons();
    if (unacquired.empty()) return std::nullopt;
    if (type == Type::NewWeapon) {
        return CardItem(type, 0, "", unacquired[0], nullptr, unacquired[0]->WeaponColor);
    }
    if (type == Type::NewWeapon2) {
        // The card is made even without a second weapon; the success screen hides it.
        if (unacquired.size() < 2) return CardItem(type, 0, "", nullptr, nullptr, Color::Red);
        return CardItem(type, 0, "", unacquired[1], nullptr, unacquired[1]->WeaponColor);
    }
    return std::nullopt;
}

void CardItem::Apply() const {
    switch (Type) {
        case Type::AddHP: {
            const int maxHP = PlayerManager::maxHP();
            // Dividing by 100.0 keeps the fraction, which whole-number division would turn into 0
            // for 25 percent. With a maximum of 90, 25 percent is 22.5, cut to 22; a player at 80
            // then reaches the cap of 90, not 102.
            const float gained = static_cast<float>(std::trunc(Count / 100.0 * maxHP));
            PlayerManager::currentHP(std::min(PlayerManager::currentHP() + gained, static_cast<float>(maxHP)));
            break;
        }
        case Type::AddCoin:
            // Widened before adding, so that a nearly full purse is held at the int limit.
            PlayerManager::coin(CoinClamp(static_cast<std::int64_t>(PlayerManager::coin()) + Count));
            break;
        case Type::AddShield:
            PlayerManager::currentShieldCount(PlayerManager::currentShieldCount() + Count);
            break;
        case Type::Buff:
            if (Buff) {
                // The buff is appended without a check for duplicates; BuffCard has already left
                // out held ones when dealing.
                PlayerManager::Buffs buffs = PlayerManager::CurrentBuffs();
                buffs.push_back(Buff);
                PlayerManager::CurrentBuffs(buffs);
            }
            break;
        default:
            break;
    }
}

}  // namespace gyre
