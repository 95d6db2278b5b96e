/*
 * Checks the UI's UTF-8 decoder, encoder and code point counting on strings written as escaped
 * bytes. Decoding goes through a helper that calls the decoder until its offset reaches the end of
 * the string, so it relies on a call moving the offset forward even on bad input.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyre::testing {
namespace {

using namespace platform::ui;

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < s.size();) out.push_back(DecodeUtf8(s, at));
    return out;
}

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsNotText) {
    EXPECT_EQ(Decode("A\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80"), (std::vector<char32_t>{'A', 0xE9, 0x4F60, 0x1F600}));
    // A lone continuation byte, a cut-short sequence, an overlong slash and a surrogate.
    EXPECT_EQ(Decode("\x80"), (std::vector<char32_t>{kReplacementCharacter}));
    // Here both bytes of the cut-short sequence give a replacement character of their own, rather
    // than one for the pair.
    EXPECT_EQ(Decode("\xE4\xBD"), (std::vector<char32_t>{kReplacementCharacter, kReplacementCharacter}));
    EXPECT_EQ(Decode("\xC0\xAF"), (std::vector<char32_t>{kReplacementCharacter, kReplacementCharacter}));
    EXPECT_EQ(Decode("\xED\xA0\x80").front(), kReplacementCharacter);
}

TEST(Utf8, EncodesBackAndCountsCodePoints) {
    std::string s;
    for (char32_t c : {char32_t('x'), char32_t(0xE9), char32_t(0x4E16), char32_t(0x1F600)}) AppendUtf8(s, c);
    EXPECT_EQ(s, "x\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80");
    EXPECT_EQ(CountCodePoints(s), 4u);
    // The first two code points take 1 + 2 bytes, so number 2 starts at byte 3.
    EXPECT_EQ(OffsetOfCodePoint(s, 2), 3u);
    EXPECT_EQ(OffsetOfCodePoint(s, 9), s.size());
}

}  // namespace
}  // namespace gyre::testing
