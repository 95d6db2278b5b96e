#pragma once
// A reward card: what it grants, how much, the text shown on it and its colour; and the draws
// that deal random cards.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/content/FieldVisitor.h"

namespace gyre {

class BuffData;
class WeaponData;

struct CardItem {
    enum class CardItemType { NewWeapon = 0, NewWeapon2 = 1, AddHP = 2, AddCoin = 3, AddShield = 4, Buff = 5 };
    // Weapon colours and card backgrounds.
    enum class CardColor { Red = 0, Blue = 1, Purple = 2, Orange = 3, Green = 4 };

    CardItemType Type = CardItemType::AddShield;
    int Count = 0;       // percent of maximum HP, coins or shields; 0 for weapon and buff cards
    std::string Info;    // amount or range shown on the card
    const WeaponData* Weapon = nullptr;
    CardColor Color = CardColor::Red;
    const BuffData* Buff = nullptr;

    CardItem(CardItemType type, int count, std::string info, const WeaponData* weapon, const BuffData* buff,
             CardColor color);

    using Buffs = std::span<const BuffData* const>;

    static std::optional<CardItem> RandomCardItem(Buffs excludeBuffs);
    // An item card: HP, coins, shield or buff; the paid variant only shields or HP.
    static std::optional<CardItem> RandomCardItem(bool isBuy, Buffs excludeBuffs);
    static std::optional<CardItem> RandomCardItem(CardItemType type);
    // None for the weapon types. `isBuy` is not used here.
    static std::optional<CardItem> RandomCardItem(CardItemType type, bool isBuy, Buffs excludeBuffs);
    // A card with the cheapest (NewWeapon) or second cheapest (NewWeapon2) coin weapon not yet acquired.
    static std::optional<CardItem> RandomWeaponStoreCardItem(CardItemType type);

    // Gives the player what the chosen card grants: HP (capped at the maximum), coins, shields or
    // the buff. Weapon cards grant nothing here; the screens open the weapon list for them.
    void Apply() const;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::CardItem::CardColor> {
    static constexpr std::array<EnumEntry, 5> entries{
        {{"Red", 0}, {"Blue", 1}, {"Purple", 2}, {"Orange", 3}, {"Green", 4}}};
};

template <>
struct platform::EnumNames<gyre::CardItem::CardItemType> {
    static constexpr std::array<EnumEntry, 6> entries{
        {{"NewWeapon", 0}, {"NewWeapon2", 1}, {"AddHP", 2}, {"AddCoin", 3}, {"AddShield", 4}, {"Buff", 5}}};
};
