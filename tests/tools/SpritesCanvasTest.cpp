// The picture tool's drawing: shapes cover the area they should with soft one-pixel edges, and
// rendered frames come back with their true colour and coverage.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/sprites/Canvas.h"
#include "tools/sprites/Shapes.h"
#include "tools/sprites/Studio.h"

namespace gyre::sprites {
namespace {

// Single precision is enough here, since the area check allows one percent plus two pixels.
constexpr float kPi = std::numbers::pi_v<float>;

// The cx and cy fields hold weighted sums while Measure loops, and become the centre of coverage
// in pixels when it divides them by the area.
struct Coverage {
    double area = 0;  // summed alpha, in pixels
    double cx = 0, cy = 0;
    int partial = 0;  // pixels neither clear nor covered
};

// Weights every pixel centre by its alpha, so soft edges count in proportion. The canvas must have
// some coverage: with an area of zero the final divisions give NaN.
Coverage Measure(const Canvas& c) {
    Coverage m;
    const auto& px = c.pixels();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Pixels lie row by row with four floats each, and alpha is the fourth. The cast
            // widens y before the multiplication.
            const float a = px[(static_cast<std::size_t>(y) * c.width() + x) * 4 + 3];
            m.area += a;
            // The centre of pixel x is at x + 0.5, so a single covered pixel in column 0 has its
            // centre at 0.5, not 0.
            m.cx += a * (x + 0.5);
            m.cy += a * (y + 0.5);
            if (a > 0.01f && a < 0.99f) ++m.partial;
        }
    }
    m.cx /= m.area;
    m.cy /= m.area;
    return m;
}

TEST(SpritesCanvasTest, ShapesCoverTheirAreaAtAnyScale) {
    struct Case {
        const char* what;
        Shape shape;
        double designArea;  // in design units squared
        bool slanted;       // has edges off the pixel grid, so some pixels are partly covered
    };
    // The areas follow from the shapes' sizes. The ring has radius 15 and reaches 3 to each side,
    // so it lies between radii 12 and 18; the box takes half sizes, so {16, 10} is 32 by 20; the
    // two boxes overlap from x 20 to 30, which leaves 30 by 20.
    const Case cases[] = {
        {"circle", Circle({25, 25}, 15), kPi * 15 * 15, true},
        {"ring", Ring({25, 25}, 15, 3), kPi * (18 * 18 - 12 * 12), true},
        {"box minus a hole", Subtract(Box({25, 25}, {16, 10}), Circle({25, 25}, 5)), 32 * 20 - kPi * 25, true},
        {"union of overlapping boxes", Union(Box({20, 25}, {10, 10}), Box({30, 25}, {10, 10})), 30 * 20, false},
        {"triangle", Polygon({{5, 45}, {45, 45}, {25, 5}}), 0.5 * 40 * 40, true},
    };
    for (const Case& c : cases) {
        // The unit is pixels per design unit: at 3.2 the 50-unit picture is 160 pixels wide, and
        // areas grow by 3.2 squared.
        for (const float unit : {1.0f, 2.0f, 3.2f}) {
            const int size = static_cast<int>(std::lround(50 * unit));
            Canvas canvas(size, size, unit);
            canvas.Fill(c.shape, Rgba{1, 1, 1, 1});
            const Coverage m = Measure(canvas);
            const double expected = c.designArea * unit * unit;
            // The ring at unit 1 should cover about 565 pixels, and may miss that by about 7.7.
            EXPECT_NEAR(m.area, expected, expected * 0.01 + 2) << c.what << " at " << unit;
            // Every shape is symmetrical about x = 25. The vertical centre is left out because the
            // triangle's is not at 25.
            EXPECT_NEAR(m.cx, 25 * unit, 0.05 * unit + 0.05) << c.what << " at " << unit;
            // The union's edges stay on whole pixels at all three scales, for example 10 and 15
            // become 32 and 48 at 3.2, so it need not have partly covered pixels.
            if (c.slanted) {
                EXPECT_GT(m.partial, 0) << c.what << " has smoothed edges at " << unit;
            }
        }
    }
}

TEST(SpritesCanvasTest, EdgesAreSoftOnlyWithinAPixelOfTheOutline) {
    Canvas canvas(64, 64, 1);
    canvas.Fill(Circle({32, 32}, 20), Rgba{1, 1, 1, 1});
    const auto& px = canvas.pixels();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float a = px[(y * 64 + x) * 4 + 3];
            // Signed distance from the pixel's centre to the outline, negative inside. Pixels
            // between -1 and 1 may hold any alpha.
            const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) - 20;
            if (d < -1) {
                EXPECT_FLOAT_EQ(a, 1) << x << "," << y;
            } else if (d > 1) {
                EXPECT_FLOAT_EQ(a, 0) << x << "," << y;
            }
        }
    }
}

TEST(SpritesCanvasTest, ClearPixelsBesideAShapeTakeItsColour) {
    // Scaled with a linear filter, a clear neighbour must not pull a white edge towards black.
    Canvas canvas(32, 32, 1);
    canvas.Fill(Box({16, 16}, {6, 6}), Rgba{1, 1, 1, 1});
    const platform::Image image = canvas.ToImage();
    // The box covers rows 10 to 21, so row 8 is the second clear row above it.
    const std::uint8_t* outside = image.Pixel(16, 16 - 8);  // two pixels above the edge
    EXPECT_EQ(outside[3], 0);
    EXPECT_EQ(outside[0], 255);
    EXPECT_EQ(image.Pixel(0, 0)[3], 0);
    EXPECT_EQ(image.Pixel(16, 16)[3], 255);
}

TEST(SpritesStudioTest, FramesOverBlackAndWhiteGiveColourAndCoverage) {
    struct Case {
        std::uint8_t r, g, b;
        float alpha;
    };
    const Case cases[] = {{255, 0, 0, 1}, {40, 200, 90, 0.5f}, {255, 255, 255, 0.25f}, {10, 10, 10, 0.8f}, {0, 0, 0, 0}};
    platform::Image black, white;
    black.Resize(5, 1);
    white.Resize(5, 1);
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const std::uint8_t colour[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            // Over black a pixel keeps colour times alpha; over white it gains 255 times the
            // uncovered part. Red 40 at half coverage gives 20 and 148, and that gap of 128 is
            // what tells the coverage.
            black.Pixel(i, 0)[k] = static_cast<std::uint8_t>(std::lround(colour[k] * c.alpha));
            white.Pixel(i, 0)[k] = static_cast<std::uint8_t>(std::lround(colour[k] * c.alpha + 255 * (1 - c.alpha)));
        }
        black.Pixel(i, 0)[3] = white.Pixel(i, 0)[3] = 255;
    }
    const platform::Image out = Unmatte(black, white);
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(out.Pixel(i, 0)[3], c.alpha * 255, 1) << i;
        // With no coverage both frames show just their backgrounds, so there is no colour to
        // recover.
        if (c.alpha < 0.2f) continue;
        // Rounding to whole bytes is magnified when the colour is divided by alpha: an error of
        // 0.5 at alpha 0.25 becomes 2.
        EXPECT_NEAR(out.Pixel(i, 0)[0], c.r, 3) << i;
        EXPECT_NEAR(out.Pixel(i, 0)[1], c.g, 3) << i;
        EXPECT_NEAR(out.Pixel(i, 0)[2], c.b, 3) << i;
    }
}

TEST(SpritesStudioTest, DownsamplingKeepsEdgeColourAndAveragesCoverage) {
    // One red pixel and three clear ones become a quarter-covered red pixel, not a dark one.
    platform::Image big;
    big.Resize(2, 2);
    // The other three pixels are not written, so the test relies on Resize leaving them at zero.
    big.Pixel(0, 0)[0] = 255;
    big.Pixel(0, 0)[3] = 255;
    const platform::Image small = Downsample(big, 2);
    ASSERT_EQ(small.width, 1);
    EXPECT_EQ(small.Pixel(0, 0)[0], 255);
    EXPECT_EQ(small.Pixel(0, 0)[1], 0);
    // A quarter of 255 is 63.75. The red above must stay 255, where a plain average would drop it
    // to 64 as well.
    EXPECT_NEAR(small.Pixel(0, 0)[3], 64, 1);
}

}  // namespace
}  // namespace gyre::sprites
