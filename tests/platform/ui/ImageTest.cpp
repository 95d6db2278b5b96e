/*
 * Draws one image on a small canvas and counts pixels of an exact colour to check fills, rounded
 * corners, sprites and nine-slice borders. Each call to Red draws afresh, so a test can change the
 * image and count again at once. Many checks come in pairs: a count inside the expected area and
 * one over the whole screen, which together show that nothing is missing and nothing spills out.
 * The sprite tests write their own PNG files first.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ContentFolder.h"
#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

// Packed with red in the low byte, the order CountPixels is given its colours in.
constexpr std::uint32_t kRed = 0x0000ffu;

// A 200 × 200 screen and canvas with one 100 × 100 red image in the middle (screen 50..150).
class ImageTest : public UiTestWorld {
protected:
    ImageTest() : image(ImageAt("Image", {0, 0}, {100, 100})) {
        // Reference resolution and screen size must match: one canvas unit is then one pixel,
        // which the exact counts below rely on.
        canvas->referenceResolution = {200, 200};
        Screen({200, 200});
        image.color = {1, 0, 0, 1};
    }
    int Red(int x0, int y0, int x1, int y1) {
        const platform::Image pixels = Draw();
        return CountPixels(pixels, x0, y0, x1, y1, kRed);
    }
    Image& image;
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // y runs down from the top of the screen, and x1 and y1 are exclusive, so the area is (x1 -
    // x0) × (y1 - y0).
    int x0, y0, x1, y1;  // where the red pixels are (screen pixels)
};

TEST_F(ImageTest, FillAmountsCoverTheirShareFromTheirOrigin) {
    // The meaning of origin depends on the method: 0 is left for horizontal but bottom for
    // vertical and radial, and 1 is right or top. Radial fills also use 2 for the top and 3 for
    // the left.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 50, 50, 75, 150},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 125, 50, 150, 150},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.25f, 50, 125, 150, 150},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 50, 50, 150, 100},
        {"radial from the top, clockwise", FillMethod::Radial, 2, true, 0.25f, 100, 50, 150, 100},
        {"radial from the top, anticlockwise", FillMethod::Radial, 2, false, 0.25f, 50, 50, 100, 100},
        {"radial from the bottom, clockwise", FillMethod::Radial, 0, true, 0.25f, 50, 100, 100, 150},
        {"radial half from the left", FillMethod::Radial, 3, true, 0.5f, 50, 50, 150, 100},
    };
    image.type = ImageType::Filled;
    for (const FillCase& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.FillAmount(c.amount);
        const int expected = (c.x1 - c.x0) * (c.y1 - c.y0);
        EXPECT_EQ(Red(c.x0, c.y0, c.x1, c.y1), expected) << c.name;
        EXPECT_EQ(Red(0, 0, 200, 200), expected) << c.name << ": nothing outside its share";
    }
}

TEST_F(ImageTest, ARadialFillSweepsThroughThePartialQuadrant) {
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial;
    image.fillOrigin = 2;
    image.FillAmount(0.125f);  // from the top to the top right corner: a triangle
    const int red = Red(0, 0, 200, 200);
    // An eighth of a turn reaches the corner at 45°, leaving a triangle with legs of 50: 50 × 50 /
    // 2 = 1250. The tolerance takes in the pixels that the slanted edge cuts through.
    EXPECT_NEAR(red, 1250, 60);
    EXPECT_EQ(Red(100, 75, 101, 76) + Red(140, 55, 141, 56), 2) << "inside the wedge";
    // This pixel is about 45 right of the centre but only 5 above it, well beyond the 45° edge.
    EXPECT_EQ(Red(145, 95, 146, 96), 0) << "past the wedge";
}

TEST_F(ImageTest, FillAmountIsClampedAndZeroDrawsNothing) {
    image.type = ImageType::Filled;
    image.FillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(Red(0, 0, 200, 200), 100 * 100);
    image.FillAmount(-1);
    EXPECT_EQ(Red(0, 0, 200, 200), 0);
}

TEST_F(ImageTest, RoundedRectanglesKeepTheirCornersAtAnySize) {
    image.shape = ImageShape::RoundedRectangle;
    image.cornerRadius = 20;
    for (Vec2 size : {Vec2{100, 100}, Vec2{100, 40}}) {
        image.rectTransform().sizeDelta = size;
        // A height of 40 puts the top at 80, and the radius of 20 is then half the height. The
        // sides have no straight part left, so the side check samples the two rows around the
        // middle, where the curve touches the edge.
        const int top = 100 - static_cast<int>(size.y) / 2;
        EXPECT_EQ(Red(50, top, 52, top + 2), 0) << "the corner is cut";
        EXPECT_EQ(Red(99, top, 101, top + 2), 4) << "the edge between corners is full";
        EXPECT_EQ(Red(50, 99, 52, 101), 4) << "the side is full";
    }
}

TEST_F(ImageTest, SpritesComeFromPngFilesAndKeepTheirAspectWhenAsked) {
    ContentFolder content;
    std::filesystem::create_directories(content.root() + "/sprites");
    platform::Image tall;
    tall.Resize(10, 20);
    for (std::size_t i = 0; i < tall.rgba.size(); i += 4) tall.rgba[i] = tall.rgba[i + 3] = 255;  // red
    ASSERT_TRUE(WritePng(tall, content.root() + "/sprites/Test Tall.png"));
    // Makes SetSprite read the file just written and not an earlier result for that name. The
    // clear at the end keeps this sprite from later tests.
    Sprites::ClearCache();

    // White leaves the sprite's own colours as they are; the fixture's red would make any opaque
    // sprite with full red look right.
    image.color = {1, 1, 1, 1};
    image.SetSprite("Test Tall");
    ASSERT_NE(image.CurrentSprite(), nullptr);
    EXPECT_EQ(image.CurrentSprite()->size(), (Vec2{10, 20}));
    EXPECT_EQ(image.PreferredSize(image.rectTransform()), (Vec2{10, 20}));
    EXPECT_EQ(Red(0, 0, 200, 200), 100 * 100);
    image.preserveAspect = true;
    // A 10 × 20 sprite fits the 100 × 100 rectangle as 50 × 100, centred, so it covers x from 75
    // to 125.
    EXPECT_EQ(Red(75, 50, 125, 150), 50 * 100);
    EXPECT_EQ(Red(0, 0, 200, 200), 50 * 100);
    Sprites::ClearCache();
}

TEST_F(ImageTest, NineSliceBordersKeepTheirSizeWhileTheMiddleStretches) {
    ContentFolder content;
    std::filesystem::create_directories(content.root() + "/sprites");
    // 9 × 9 pixels: a red frame 3 pixels wide around a white middle.
    platform::Image frame;
    frame.Resize(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool edge = x < 3 || y < 3 || x >= 6 || y >= 6;
            std::uint8_t* p = frame.Pixel(x, y);
            p[0] = p[3] = 255;
            p[1] = p[2] = edge ? 0 : 255;
        }
    }
    ASSERT_TRUE(WritePng(frame, content.root() + "/sprites/Test Frame.png"));
    Sprites::ClearCache();
    image.color = {1, 1, 1, 1};
    image.SetSprite("Test Frame");
    image.type = ImageType::Sliced;
    image.border = {3, 3, 3, 3};
    image.rectTransform().sizeDelta = {100, 60};  // screen 50..150 × 70..130
    const platform::Image pixels = Draw();
    // Three pixels off each side leave 100 - 6 by 60 - 6, so 5076 white and 924 red pixels.
    EXPECT_EQ(CountPixels(pixels, 0, 0, 200, 200, 0xffffff), 94 * 54) << "the middle fills all but the frame";
    EXPECT_EQ(CountPixels(pixels, 50, 70, 150, 130, kRed), 100 * 60 - 94 * 54) << "the frame stays 3 wide";
    image.type = ImageType::Simple;  // stretched whole, the frame grows with the picture
    // Stretched whole, the frame takes a third of the size on each side and the white middle
    // shrinks to about 33 × 20, so red far exceeds twice 924.
    EXPECT_GT(CountPixels(Draw(), 50, 70, 150, 130, kRed), 2 * (100 * 60 - 94 * 54));
    Sprites::ClearCache();
}

}  // namespace
}  // namespace gyre::testing
