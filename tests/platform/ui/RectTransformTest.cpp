#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/math/Rotation.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using platform::Vec4;
using platform::ui::RectTransform;

struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec4 box1920;  // canvas units on a 1920-wide canvas: left, bottom, right, top
    Vec4 box2400;  // the same on a 2400-wide canvas
};

const Placement kPlacements[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 1060, 590}, {1100, 490, 1300, 590}},
    {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 80}, {1600, 970, 1900, 1050}, {2080, 970, 2380, 1050}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20, 1900, 1060}, {20, 20, 2380, 1060}},
    {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-100, 50}, {50, 10, 1870, 60}, {50, 10, 2350, 60}},
    {"pivot at its corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {970, 560, 1070, 610}, {1210, 560, 1310, 610}},
};

struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;
    bool wide;  // the canvas is 2400 units wide
};

// Full HD, a smaller 16:9 window (scaled down with the width), and a wide phone matched by height.
const ScreenCase kScreens[] = {{{1920, 1080}, 0, 1, false}, {{1280, 720}, 0, 2.0f / 3.0f, false}, {{2400, 1080}, 1, 1, true}};

class RectTransformTest : public UiTestWorld {
protected:
    // Left, top, right, bottom in screen pixels.
    static Vec4 ScreenBox(const RectTransform& r) {
        const Vec2 a = r.LocalToScreen(r.rect().min()), b = r.LocalToScreen(r.rect().max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    RectTransform& Place(const Placement& p, platform::SceneObject* parent = nullptr) {
        RectTransform& r = Rect(p.name, p.position, p.size, parent);
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        return r;
    }
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnEveryScreen) {
    std::vector<RectTransform*> rects;
    for (const Placement& p : kPlacements) rects.push_back(&Place(p));
    // A child anchored at the bottom left of the top-right panel follows its parent.
    RectTransform& child = Rect("child", {5, 5}, {50, 20}, &rects[1]->object());
    child.anchorMin = child.anchorMax = child.pivot = {0, 0};

    for (const ScreenCase& s : kScreens) {
        canvas->matchWidthOrHeight = s.match;
        canvas->Layout(s.screen);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
        const auto expectBox = [&](const RectTransform& r, Vec4 canvasBox, const char* name) {
            const Vec4 want{canvasBox.x * s.scale, (1080 - canvasBox.w) * s.scale, canvasBox.z * s.scale,
                            (1080 - canvasBox.y) * s.scale};
            const Vec4 got = ScreenBox(r);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(got[k], want[k], 1e-2f) << name << " on " << s.screen.x << "x" << s.screen.y << " edge " << k;
            }
        };
        for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
            expectBox(*rects[i], s.wide ? kPlacements[i].box2400 : kPlacements[i].box1920, kPlacements[i].name);
        }
        expectBox(child, s.wide ? Vec4{2085, 975, 2135, 995} : Vec4{1605, 975, 1655, 995}, "child");
    }
}

TEST(CanvasScale, MatchesWidthHeightOrABlend) {
    const Vec2 reference{1920, 1080};
    EXPECT_NEAR(platform::ui::Canvas::ScaleFactorFor({1280, 720}, reference, 0), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(platform::ui::Canvas::ScaleFactorFor({2400, 1080}, reference, 0), 1.25f, 1e-5f);
    EXPECT_NEAR(platform::ui::Canvas::ScaleFactorFor({2400, 1080}, reference, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(platform::ui::Canvas::ScaleFactorFor({2400, 1080}, reference, 0.5f), std::sqrt(1.25f), 1e-5f);
    EXPECT_EQ(platform::ui::Canvas::ScaleFactorFor({0, 0}, reference, 0), 1.0f);
}

TEST_F(RectTransformTest, ScreenPointsBecomeLocalPoints) {
    RectTransform& panel = Place(kPlacements[1]);  // pivot at its top right corner
    canvas->Layout({1280, 720});
    Vec2 local;
    // The panel's middle on screen is half its size left of and below the pivot.
    ASSERT_TRUE(panel.ScreenPointToLocalPoint({1750 * 2.0f / 3.0f, 70 * 2.0f / 3.0f}, local));
    EXPECT_NEAR(local.x, -150, 1e-2f);
    EXPECT_NEAR(local.y, -40, 1e-2f);
    EXPECT_TRUE(panel.ContainsScreenPoint({1750 * 2.0f / 3.0f, 70 * 2.0f / 3.0f}));
    EXPECT_FALSE(panel.ContainsScreenPoint({10, 10}));

    // Scale and rotation apply about the pivot: doubled, a screen offset is half as far locally;
    // turned a quarter about z, local +x points up the screen.
    panel.transform().localScale({2, 2, 1});
    panel.transform().localRotation(platform::Euler({0, 0, 90}));
    canvas->Layout({1920, 1080});
    ASSERT_TRUE(panel.ScreenPointToLocalPoint({1900, 30 - 40}, local));
    EXPECT_NEAR(local.x, 20, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
}

TEST_F(RectTransformTest, AnElementNotLaidOutHasNoLocalPoint) {
    RectTransform& loose = world.CreateObject("loose").Add<RectTransform>();
    Vec2 local{7, 7};
    EXPECT_FALSE(loose.ScreenPointToLocalPoint({1, 1}, local));
}

TEST_F(RectTransformTest, SetSizeKeepsAnchorsAndSetsTheSizeDelta) {
    RectTransform& strip = Place(kPlacements[3]);  // stretched across the width
    canvas->Layout({1920, 1080});
    strip.SetSize({600, 35});
    canvas->Layout({1920, 1080});
    EXPECT_NEAR(strip.size().x, 600, 1e-3f);
    EXPECT_NEAR(strip.size().y, 35, 1e-3f);
    EXPECT_NEAR(strip.sizeDelta.x, 600 - 1920, 1e-3f);
}

TEST_F(RectTransformTest, WorldPositionsBecomeCanvasPoints) {
    canvas->Layout({1280, 720});
    // Identity view-projection: the world origin is mid-screen, (1, 1) the top right.
    const platform::Mat4 identity{1.0f};
    const Vec2 middle = canvas->WorldToCanvasPoint({0, 0, 0}, identity);
    const Vec2 corner = canvas->WorldToCanvasPoint({1, 1, 0}, identity);
    EXPECT_NEAR(middle.x, 0, 1e-3f);
    EXPECT_NEAR(middle.y, 0, 1e-3f);
    EXPECT_NEAR(corner.x, 960, 1e-3f);
    EXPECT_NEAR(corner.y, 540, 1e-3f);
    const Vec2 mapped = canvas->WorldToCanvasPoint({3, 4, 5}, [](platform::Vec3) { return platform::Vec3{0.25f, 0.75f, 9}; });
    EXPECT_NEAR(mapped.x, -480, 1e-3f);
    EXPECT_NEAR(mapped.y, 270, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
