#pragma once
// What autoplay bought and took between levels, in order, for the run report: each entry is the
// kind ("weapon", "slot", "card", "coinBonus"), the weapon, slot or card, its price (0 when free,
// -1 for an advert) and the player's coins right after it.
#include <string>
#include <vector>

namespace gyre {

struct ShopEntry {
    std::string kind;
    std::string name;
    int price = 0;
    int coinsAfter = 0;
};

class ShopLog {
public:
    static void Add(ShopEntry entry);
    static const std::vector<ShopEntry>& Entries();
    static void Clear();
    // The entries as a JSON array of {"kind", "name", "price", "coinsAfter"} objects.
    static std::string Json();

private:
    static inline std::vector<ShopEntry> entries_;
};

}  // namespace gyre
