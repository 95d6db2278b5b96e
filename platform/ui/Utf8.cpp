/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 is the single reader, and counting and
 * offset lookup both step through it, so a code point index means the same place in each of them,
 * malformed text included.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui {

// The caller must keep offset below the text size, as the lead byte is read unchecked. The lead
// byte gives the number of continuation bytes, and each of those adds six bits: E2 82 AC starts as
// 2, becomes 0x82, then 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++offset;
        return kReplacementCharacter;
    }
    // Only the lead byte is skipped, so the bytes left over are decoded on their own: a text
    // ending in E2 82 yields two replacement characters.
    if (offset + static_cast<std::size_t>(extra) >= text.size()) {  // cut short
        ++offset;
        return kReplacementCharacter;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(offset + i);
        if ((next & 0xC0) != 0x80) {
            ++offset;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the count of continuation bytes, kMin is the smallest value that needs that
    // length. C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++offset;
        return kReplacementCharacter;
    }
    offset += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so an invalid value is written as the three bytes of
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) DecodeUtf8(text, offset);
    return count;
}

std::size_t OffsetOfCodePoint(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) DecodeUtf8(text, offset);
    return offset;
}

}  // namespace platform::ui
