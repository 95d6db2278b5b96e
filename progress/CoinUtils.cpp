/*
 * Shortens a coin amount to thousands or millions by scaling it, cutting it to whole tenths and
 * writing those out as text.
 */
#include "progress/CoinUtils.h"

#include <cmath>
#include <cstdlib>

namespace gyre {

std::string CoinUtils::ConvertToCoinString(int coinValue) {
    double divisor = 1000;
    const char* suffix = "K";
    if (coinValue > 999999) {
        divisor = 1000000;
        suffix = "M";
    } else if (coinValue < 1000) {
        // Negative amounts also come here and are written in full.
        divisor = 1;
        suffix = "";
    }
    // Tenths, cut towards zero; written as "0.#" (no trailing zero, no grouping).
    const long long tenths = static_cast<long long>(std::trunc(coinValue / divisor * 10));
    const long long whole = tenths / 10;
    const long long tenth = std::llabs(tenths % 10);
    std::string text = std::to_string(whole);
    // 1999 gives 19 tenths, so "1.9K"; 2000 gives 20, so "2K".
    if (tenth != 0) text += "." + std::to_string(tenth);
    return text + suffix;
}

}  // namespace gyre
