/*
 * Checks how coin counts are shortened to text with K and M, at the steps between the units and at
 * the ends of the range.
 */
#include "progress/CoinUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace gyre::testing {
namespace {

TEST(CoinUtilsTest, OneDecimalCutNotRounded) {
    struct Case {
        int coins;
        const char* text;
    };
    // Cutting keeps 999999 at 999.9K where rounding would reach 1M, and a zero decimal is dropped.
    // Negative counts are not shortened.
    const Case cases[] = {
        {0, "0"},          {950, "950"},         {999, "999"},          {1000, "1K"},
        {1550, "1.5K"},    {1999, "1.9K"},       {2300, "2.3K"},        {12345, "12.3K"},
        {999999, "999.9K"}, {1000000, "1M"},     {2500000, "2.5M"},     {1999999, "1.9M"},
        {-5, "-5"},        {-1500, "-1500"},     {INT_MAX, "2147.4M"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoinUtils::ConvertToCoinString(c.coins), c.text) << c.coins;
}

}  // namespace
}  // namespace gyre::testing
