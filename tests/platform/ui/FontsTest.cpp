#include "platform/ui/Fonts.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

using namespace platform::ui;

TEST(Fonts, LatinComesFromDejaVuAndChineseFromWenQuanYi) {
    Fonts& fonts = Fonts::Shared();
    ASSERT_TRUE(fonts.available());
    ASSERT_EQ(fonts.faceCount(), 2);
    EXPECT_EQ(fonts.faceFamily(fonts.Metrics('A').face), "DejaVu Sans");
    EXPECT_EQ(fonts.faceFamily(fonts.Metrics(U'你').face), "WenQuanYi Micro Hei");
    // In no face: the first face's missing-glyph box, never nothing.
    const GlyphMetrics& missing = fonts.Metrics(0xE123);
    EXPECT_EQ(missing.face, 0);
    EXPECT_GT(missing.advance, 0);
    EXPECT_GT(fonts.Bitmap(0xE123, 32).width, 0);
    // A glyph is rasterised once per size into the shared atlas.
    const GlyphBitmap& a = fonts.Bitmap('A', 40);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 20);
    EXPECT_EQ(&fonts.Bitmap('A', 40), &a);
    EXPECT_EQ(fonts.Bitmap(' ', 40).width, 0);
}

// A Kangxi radical that no face has (the day character of the play-time notices) is drawn with the
// glyph of the ideograph it stands for, not as a missing-glyph box.
TEST(Fonts, KangxiRadicalsBorrowTheGlyphOfTheirIdeograph) {
    Fonts& fonts = Fonts::Shared();
    ASSERT_TRUE(fonts.available());
    const GlyphMetrics& radical = fonts.Metrics(0x2F47);
    const GlyphMetrics& ideograph = fonts.Metrics(0x65E5);
    EXPECT_EQ(radical.face, ideograph.face);
    EXPECT_EQ(radical.advance, ideograph.advance);
    const GlyphBitmap& drawn = fonts.Bitmap(0x2F47, 48);
    const GlyphBitmap& model = fonts.Bitmap(0x65E5, 48);
    EXPECT_EQ(drawn.width, model.width);
    EXPECT_EQ(drawn.height, model.height);
    EXPECT_NE(drawn.width, fonts.Bitmap(0xE123, 48).width);
}

}  // namespace
}  // namespace gyre::testing
