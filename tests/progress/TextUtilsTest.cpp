/*
 * Checks the short form of large numbers and the lookup of translated terms.
 */
#include "progress/TextUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ContentFolder.h"
#include "platform/loc/Localization.h"

namespace gyre::testing {
namespace {

TEST(TextUtilsTest, LargeNumbersShowOneRoundedDecimal) {
    struct Case {
        std::int64_t num;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999 is 999.999 thousand and shows as "1000.0K",
    // not "1.0M". Negative numbers are not shortened, and the largest 64-bit value is printed in
    // full while the one below it is not.
    const Case cases[] = {
        {999, "999"},
        {-20000, "-20000"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {1250, "1.3K"},  // halves round away from zero
        {999999, "1000.0K"},
        {1000000, "1.0M"},
        {2560000, "2.6M"},
        {1000000000, "1.0B"},
        {999999999999, "1000.0B"},
        {1000000000000, "1.0T"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::max() - 1, "9223372.0T"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextUtils::Parse(c.num), c.text) << c.num;
}

TEST(TextUtilsTest, TermsComeFromTheCurrentLanguage) {
    ContentFolder content;
    content.Write("loc/en.json", R"({"area": "Area", "enemy_killed": "enemy killed"})");
    content.Write("loc/zh.json", R"({"area": "区域"})");
    // "enemy_killed" is absent from the Chinese file, so its text comes from the English one.
    platform::Localization::Load(content.root(), "zh");
    EXPECT_EQ(TextUtils::Loc("area"), "区域");
    EXPECT_EQ(TextUtils::LocUpper("area"), "区域");
    EXPECT_EQ(TextUtils::LocUpper("enemy_killed"), "ENEMY KILLED");
    // The loaded language is shared by the whole process, and no fixture restores it here.
    platform::Localization::Load(GYRE_SOURCE_DIR "/content", "en");
}

}  // namespace
}  // namespace gyre::testing
