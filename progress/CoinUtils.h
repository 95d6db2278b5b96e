#pragma once
// Coin amounts as shown on cards and counters: 950, 1.5K, 2.5M (one decimal, cut, not rounded).
#include <string>

namespace gyre {

class CoinUtils {
public:
    static std::string ConvertToCoinString(int coinValue);
};

}  // namespace gyre
