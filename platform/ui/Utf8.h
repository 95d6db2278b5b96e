#pragma once
// UTF-8 walking for text layout and editing: code points out, byte offsets of code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `offset` and moves `offset` past it; a malformed sequence gives
// U+FFFD and skips one byte, so every input ends.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& out, char32_t codePoint);
std::size_t CountCodePoints(std::string_view text);
// Byte offset of the code point with this index (the size when past the end).
std::size_t OffsetOfCodePoint(std::string_view text, std::size_t index);

}  // namespace platform::ui
