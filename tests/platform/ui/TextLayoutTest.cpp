/*
 * Checks how text is measured, wrapped and aligned, taking the Latin widths from the shared font's
 * own metrics instead of fixed numbers. No scene or canvas is needed: a string and settings go in,
 * and glyph pens, line counts and caret positions are read back.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/ui/Fonts.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

// Adds one advance per code point, scaled from ems to the font size and without kerning, so the
// measured widths must come from the same plain sum.
float Advances(std::u32string_view s, float size) {
    float w = 0;
    for (char32_t c : s) w += Fonts::Shared().Metrics(c).advance * size;
    return w;
}

TEST(TextLayout, MeasuresLatinAndChineseText) {
    const Vec2 latin = TextLayout::Measure("Hello, Gyre", 40);
    EXPECT_NEAR(latin.x, Advances(U"Hello, Gyre", 40), 1e-3f);
    EXPECT_GT(latin.x, 40 * 4);  // eleven characters are wider than four ems
    EXPECT_NEAR(latin.y, Fonts::Shared().lineHeight() * 40, 1e-3f);

    // Chinese characters are one em wide each.
    const Vec2 chinese = TextLayout::Measure("你好世界", 40);
    EXPECT_NEAR(chinese.x, 4 * 40, 0.5f);
    EXPECT_NEAR(chinese.y, latin.y, 1e-3f);
    EXPECT_EQ(TextLayout::Measure("", 40), (Vec2{0, 0}));
}

TEST(TextLayout, WrapsAtSpacesBetweenChineseCharactersAndAtLineBreaks) {
    const float line = Fonts::Shared().lineHeight() * 20;
    TextLayout layout;
    TextSettings s;
    s.fontSize = 20;
    // One unit of slack keeps rounding from pushing "beta" off the first line, while "gamma" still
    // does not fit.
    s.box = {Advances(U"alpha beta", 20) + 1, 200};
    layout.Build("alpha beta gamma", s);
    EXPECT_EQ(layout.lineCount(), 2u);
    EXPECT_NEAR(layout.size().y, 2 * line, 1e-3f);
    // "gamma" starts the second line at the left edge.
    EXPECT_EQ(layout.glyphs()[11].codePoint, U'g');
    // Index 11 follows the ten characters of "alpha beta" and one more space, so spaces keep their
    // entries in the glyph list.
    EXPECT_NEAR(layout.glyphs()[11].pen.x, 0, 1e-4f);

    s.box = {3 * 20 + 1, 200};  // three Chinese characters a line
    layout.Build("一二三四五六七", s);
    // Seven characters at three a line make 3 + 3 + 1.
    EXPECT_EQ(layout.lineCount(), 3u);

    s.wrap = false;
    layout.Build("one\ntwo\n", s);
    EXPECT_EQ(layout.lineCount(), 3u);  // the break at the end opens an empty line
    // Caret 8 stands after the last of the eight characters, on the empty third line.
    EXPECT_NEAR(layout.CaretPosition(8).x, 0, 1e-4f);
    // y grows upwards here, so a lower line has the smaller y.
    EXPECT_LT(layout.CaretPosition(8).y, layout.CaretPosition(0).y);
}

TEST(TextLayout, AlignsLinesInTheBox) {
    TextLayout layout;
    TextSettings s;
    s.fontSize = 20;
    s.box = {400, 100};
    const float width = Advances(U"abc", 20);
    for (auto [alignment, left] : {std::pair{TextAlignment::UpperLeft, 0.0f}, std::pair{TextAlignment::MiddleCenter, (400 - width) / 2},
                                   std::pair{TextAlignment::LowerRight, 400 - width}}) {
        s.alignment = alignment;
        layout.Build("abc", s);
        EXPECT_NEAR(layout.glyphs()[0].pen.x, left, 1e-3f);
    }
    // Upper sits under the top, lower above the bottom.
    s.alignment = TextAlignment::UpperLeft;
    layout.Build("abc", s);
    const float upper = layout.glyphs()[0].pen.y;
    s.alignment = TextAlignment::LowerLeft;
    layout.Build("abc", s);
    // From top to bottom the pen moves by the height the text leaves free in the 100-high box.
    EXPECT_NEAR(upper - layout.glyphs()[0].pen.y, 100 - layout.size().y, 1e-3f);
    EXPECT_GT(layout.glyphs()[0].pen.y, 0);
}

}  // namespace
}  // namespace gyre::testing
