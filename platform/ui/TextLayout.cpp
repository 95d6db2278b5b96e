/*
 * Breaks text into lines and places each glyph's pen on a baseline, in a box whose origin is the
 * bottom left with y up. Build decodes the text into code points and advances, splits them into
 * lines, then aligns the block vertically and each line horizontally. Lines are half-open ranges
 * over the code points, and CaretPosition walks the same ranges, so its index must refer to the
 * text last built. Measure runs Build on a shared instance and keeps only the size.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Fonts.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks a line on which no break position has been passed yet.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& s) {
    Fonts& fonts = Fonts::Shared();
    codePoints_.clear();
    advances_.clear();
    lines_.clear();
    glyphs_.clear();
    // DecodeUtf8 moves `offset` forward itself, so the loop has no step of its own.
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t c = DecodeUtf8(text, offset);
        codePoints_.push_back(c);
        // A line break gets an advance of 0 to keep both arrays the same length.
        advances_.push_back(c == '\n' ? 0.0f : fonts.Metrics(c).advance * s.fontSize);
    }

    // A box without width does not wrap; otherwise nearly every character would end up on its own
    // line.
    const bool wrap = s.wrap && s.box.x > 0;
    // Trailing spaces are left out of a line's width, so centred and right-aligned lines go by
    // their visible text.
    const auto widthOf = [&](std::size_t begin, std::size_t end) {
        while (end > begin && (IsSpace(codePoints_[end - 1]) || codePoints_[end - 1] == '\n')) --end;
        float w = 0;
        for (std::size_t i = begin; i < end; ++i) w += advances_[i];
        return w;
    };
    std::size_t lineStart = 0, lastBreak = kNone;
    float x = 0;
    const std::size_t count = codePoints_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = codePoints_[i];
        if (c == '\n') {
            // The line break belongs to the line it ends, so a caret before it stays on that line
            // and one after it goes to the next.
            lines_.push_back({lineStart, i + 1, widthOf(lineStart, i)});
            lineStart = i + 1;
            lastBreak = kNone;
            x = 0;
            continue;
        }
        // Spaces never start a new line but hang past the edge. The small tolerance keeps text
        // that exactly fits from wrapping through rounding, and i > lineStart leaves at least one
        // character on a line.
        if (wrap && i > lineStart && !IsSpace(c) && x + advances_[i] > s.box.x + 1e-3f) {
            std::size_t at = BreaksAnywhere(c) ? i : lastBreak;
            if (at == kNone || at <= lineStart) at = i;  // one long word: cut it
            // For "ab cd" with advances of 10 and a box of 40, d would reach 50. The break after
            // the space gives a first line [0, 3) of width 20, and c moves down.
            lines_.push_back({lineStart, at, widthOf(lineStart, at)});
            lineStart = at;
            lastBreak = kNone;
            x = 0;
            // Counts the characters carried over to the new line, such as c above, before the
            // current one is added.
            for (std::size_t j = lineStart; j < i; ++j) x += advances_[j];
        }
        x += advances_[i];
        // The break lies after this character, so a space stays at the end of the upper line.
        if (IsSpace(c) || BreaksAnywhere(c)) lastBreak = i + 1;
    }
    // A text ending in a line break has an empty last line (the caret goes there).
    if (lineStart < count || (count > 0 && codePoints_.back() == '\n')) {
        lines_.push_back({lineStart, count, widthOf(lineStart, count)});
    }

    ascent_ = fonts.ascender() * s.fontSize;
    descent_ = fonts.descender() * s.fontSize;
    const float lineHeight = fonts.lineHeight() * s.fontSize * s.lineSpacing;
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    // Depends on neither alignment nor box height, which lets callers measure first and choose the
    // box afterwards.
    size_ = {widest, lineHeight * static_cast<float>(lines_.size())};

    // Alignments are numbered row by row in threes: the remainder is the column, the quotient the
    // row.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    // `top` is the block's upper edge: a block of 40 in a box of 100 gets 100, 70 or 40 for rows
    // 0, 1 and 2.
    float top = s.box.y;
    if (row == 1) top = s.box.y * 0.5f + size_.y * 0.5f;
    if (row == 2) top = size_.y;
    // The glyph box (ascent to descent) sits in the middle of each line's height.
    const float baselineFromTop = (lineHeight - (ascent_ - descent_)) * 0.5f + ascent_;
    {
        // Where a caret goes in an empty text: the first line's place, with no width.
        const float emptyTop = row == 0 ? s.box.y : (row == 1 ? (s.box.y + lineHeight) * 0.5f : lineHeight);
        const float left = column == 0 ? 0 : (column == 1 ? s.box.x * 0.5f : s.box.x);
        // The same formulas as for a block of one line, so the caret does not jump in height when
        // the first character is typed.
        emptyOrigin_ = {left, emptyTop - baselineFromTop};
    }
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        float left = 0;
        if (column == 1) left = (s.box.x - line.width) * 0.5f;
        if (column == 2) left = s.box.x - line.width;
        line.origin = {left, top - baselineFromTop - lineHeight * static_cast<float>(k)};
        float pen = line.origin.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (codePoints_[i] == '\n') continue;
            // The index i ties the glyph back to its code point; line breaks get no glyph.
            glyphs_.push_back({codePoints_[i], {pen, line.origin.y}, advances_[i], i});
            pen += advances_[i];
        }
    }
}

Vec2 TextLayout::CaretPosition(std::size_t index) const {
    if (lines_.empty()) return emptyOrigin_;
    for (const Line& line : lines_) {
        const bool last = &line == &lines_.back();
        // An index at a wrap point fails index < line.end and goes to the start of the next line:
        // 3 in "ab cd" above is before c. The last line takes whatever is left, including an index
        // past the end.
        if (index < line.end || (last && index >= line.end)) {
            float x = line.origin.x;
            const std::size_t stop = std::min(index, line.end);
            for (std::size_t i = line.begin; i < stop; ++i) {
                if (codePoints_[i] != '\n') x += advances_[i];
            }
            return {x, line.origin.y};
        }
    }
    return lines_.back().origin;
}

Vec2 TextLayout::Measure(std::string_view text, float fontSize, float maxWidth, float lineSpacing) {
    static TextLayout layout;  // game thread only; reuses its buffers
    TextSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.wrap = maxWidth > 0;
    s.box = {maxWidth, 0};
    layout.Build(text, s);
    return layout.size();
}

}  // namespace platform::ui
