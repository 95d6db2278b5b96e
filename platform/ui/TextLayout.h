#pragma once
// Places the code points of a UTF-8 string in lines inside a box: word wrapping at spaces,
// breaks between Chinese characters, explicit line breaks, nine-way alignment. Sizes are in
// the units of the font size (canvas units for screen text). The buffers are kept between
// builds, so laying out again allocates nothing once they have grown.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"

namespace platform::ui {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct PlacedGlyph {
    char32_t codePoint = 0;
    Vec2 pen{0, 0};        // on the baseline, box coordinates (origin bottom left, y up)
    float advance = 0;
    std::size_t index = 0;  // code point index in the text
};

struct TextSettings {
    float fontSize = 32;
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    Vec2 box{0, 0};  // width and height; with wrapping, lines break at the width
};

class TextLayout {
public:
    void Build(std::string_view text, const TextSettings& settings);

    // Width of the widest line and height of all lines.
    Vec2 size() const { return size_; }
    std::size_t lineCount() const { return lines_.size(); }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Pen position before the code point with this index (after the last one past the end).
    Vec2 CaretPosition(std::size_t index) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    // Size of a text laid out without a box; with `maxWidth` > 0 it wraps at that width.
    static Vec2 Measure(std::string_view text, float fontSize, float maxWidth = 0, float lineSpacing = 1);

private:
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0;
        Vec2 origin{0, 0};
    };
    std::vector<char32_t> codePoints_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    Vec2 size_{0, 0};
    Vec2 emptyOrigin_{0, 0};
    float ascent_ = 0, descent_ = 0;
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::TextAlignment> {
    using A = platform::ui::TextAlignment;
    static constexpr std::array<EnumEntry, 9> entries{{
        {"UpperLeft", int(A::UpperLeft)}, {"UpperCenter", int(A::UpperCenter)}, {"UpperRight", int(A::UpperRight)},
        {"MiddleLeft", int(A::MiddleLeft)}, {"MiddleCenter", int(A::MiddleCenter)}, {"MiddleRight", int(A::MiddleRight)},
        {"LowerLeft", int(A::LowerLeft)}, {"LowerCenter", int(A::LowerCenter)}, {"LowerRight", int(A::LowerRight)},
    }};
};
