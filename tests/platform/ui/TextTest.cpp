/*
 * Follows a text component from its settings to the frame's vertices, the drawn pixels and its
 * preferred size. The tests set public fields, then build a frame or force a layout before they
 * read the results.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/Fonts.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class TextTest : public UiTestWorld {
protected:
    Text& Label(const std::string& s, Vec2 size) {
        Text& t = Rect("Label", {0, 0}, size).object().Add<Text>();
        t.text = s;
        t.fontSize = 40;
        return t;
    }
};

TEST_F(TextTest, DrawsOneAtlasQuadPerVisibleGlyphInItsColour) {
    Text& t = Label("Hi 你好", {600, 100});
    t.color = {0, 1, 0, 1};
    const platform::UiFrame& frame = Build();
    // Four visible glyphs; the space has no picture.
    ASSERT_EQ(frame.screen().vertices.size(), 16u);
    // The glyphs share the font atlas as their texture, so one command can draw the whole label.
    ASSERT_EQ(frame.screen().commands.size(), 1u);
    EXPECT_EQ(frame.screen().commands[0].texture, &Fonts::Shared().atlas());
    // Red is in the low byte and alpha in the high one, so opaque green is 0xff00ff00.
    EXPECT_EQ(frame.screen().vertices[0].rgba, 0xff00ff00u);
    // The glyphs show in the software picture, green, inside the label's rectangle.
    const platform::Image pixels = Draw();
    // A 600 by 100 label centred on (960, 540) spans x 660 to 1260 and y 490 to 590. The tolerance
    // of 60 also counts edge pixels that are slightly blended with the background.
    EXPECT_GT(CountPixels(pixels, 660, 490, 1260, 590, 0x00ff00u, 60), 200);
    EXPECT_EQ(CountPixels(pixels, 0, 0, 1920, 480, 0x00ff00u, 60), 0);
}

TEST_F(TextTest, LaysOutAgainOnlyWhenSomethingChanged) {
    Text& t = Label("one two three", {1000, 100});
    Build();
    const PlacedGlyph* before = t.Layout().glyphs().data();
    // Glyph 4 is the "t" of "two", after three letters and a space.
    const float firstPen = t.Layout().glyphs()[4].pen.x;
    Build();
    EXPECT_EQ(t.Layout().glyphs().data(), before);
    t.alignment = TextAlignment::UpperRight;
    Build();
    EXPECT_GT(t.Layout().glyphs()[4].pen.x, firstPen);
}

TEST_F(TextTest, PreferredSizeIsTheMeasuredTextAndWrapsAtTheWidth) {
    Text& t = Label("several words that wrap", {2000, 100});
    canvas->ForceLayout();
    const Vec2 one = t.PreferredSize(t.rectTransform());
    EXPECT_NEAR(one.x, TextLayout::Measure(t.text, 40).x, 1e-3f);
    t.rectTransform().sizeDelta = {200, 100};
    canvas->ForceLayout();
    const Vec2 wrapped = t.PreferredSize(t.rectTransform());
    // At width 2000 the text takes one line, so more than twice that height means at least three
    // lines.
    EXPECT_GT(wrapped.y, one.y * 2);
}

}  // namespace
}  // namespace gyre::testing
