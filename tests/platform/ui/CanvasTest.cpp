/*
 * Checks how the canvas places things, first with single objects and then with a whole authored
 * scene. The small tests lay the canvas out by hand and compare coordinates. The showcase test
 * loads real content, steps two frames, reads widget values back by path and finally counts pixels
 * in the drawn picture.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class CanvasTest : public UiTestWorld {};

TEST_F(CanvasTest, PlainObjectsPassTheirParentsRectangleOn) {
    Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
    platform::SceneObject& group = world.CreateObject("Group", &panel.object().transform());
    Image& corner = ImageAt("Corner", {0, 0}, {10, 10}, &group);
    // Anchored to the lower left of the nearest rectangle, which is the panel's because Group has
    // none: 960 - 200 = 760 and 540 - 200 = 340.
    corner.rectTransform().anchorMin = corner.rectTransform().anchorMax = {0, 0};
    canvas->ForceLayout();
    const Vec2 at = corner.rectTransform().LocalToCanvas({0, 0});
    EXPECT_EQ(at, (Vec2{760, 340}));
}

TEST_F(CanvasTest, ACamerasViewPutsWorldPointsOnTheCanvas) {
    platform::SceneObject& eye = world.CreateObject("Camera");
    auto& camera = eye.Add<platform::Camera>();
    canvas->Layout({1280, 720});
    // These points are measured from the canvas centre, so straight ahead gives (0, 0) and the
    // right edge is canvasSize().x / 2. LocalToCanvas in the test above measures from a corner.
    const Vec2 ahead = canvas->WorldToCanvasPoint({0, 0, 10}, camera);
    EXPECT_NEAR(ahead.x, 0, 1e-3f);
    EXPECT_NEAR(ahead.y, 0, 1e-3f);
    const Vec2 upRight = canvas->WorldToCanvasPoint({2, 1, 10}, camera);
    EXPECT_GT(upRight.x, 0);
    EXPECT_GT(upRight.y, 0);
    EXPECT_LT(upRight.x, canvas->canvasSize().x / 2);
}

// The showcase screen from the game's content folder, authored entirely as a content file.
TEST_F(CanvasTest, TheShowcaseSceneLoadsAndDrawsItsWidgets) {
    struct GameContent {
        // Initialised before the constructor body changes the root, so it holds the old one. The
        // destructor puts that back even when an ASSERT leaves the test early.
        std::string previous = platform::Assets::Root();
        GameContent() { platform::Assets::Root(GYRE_SOURCE_DIR "/content"); }
        ~GameContent() { platform::Assets::Root(previous); }
    } content;
    // Errors logged by earlier tests may still be in the list, so only growth counts as a failure.
    const auto errorsBefore = platform::Log::Errors().size();
    auto roots = platform::Assets::BuildScene(world, "SC UI Showcase");
    ASSERT_TRUE(roots) << roots.error().file << " " << roots.error().path << " " << roots.error().reason;
    Screen({1280, 720});
    Frames(2);
    auto* dropdown = world.FindPath("/UI Canvas/Panel/Dropdown")->Get<Dropdown>();
    EXPECT_EQ(world.FindPath("/UI Canvas/Panel/Dropdown/Caption")->Get<Text>()->text, dropdown->SelectedText());
    EXPECT_NEAR(world.FindPath("/UI Canvas/Panel/Slider")->Get<Slider>()->Value(), 0.6f, 1e-6f);
    EXPECT_TRUE(world.FindPath("/UI Canvas/Panel/Input/Placeholder")->Get<Text>()->enabled());

    const platform::Image pixels = Draw();
    // The loading bar is orange for its first quarter: 640 × 2/3 canvas units wide at 720 lines.
    const int row = static_cast<int>(454 * 2.0f / 3.0f);
    // Red is the low byte of the packed colour. One row is counted, so the result is the bar's
    // filled width: 640 × 0.25 × 2/3, about 107 pixels.
    const int orange = CountPixels(pixels, 0, row, 1280, row + 1, 0x227ee6, 12);
    EXPECT_NEAR(orange, 640 * 0.25 * 2 / 3, 3);
    EXPECT_TRUE(WritePng(pixels, GYRE_BINARY_DIR "/ui-showcase-software.png"));
    EXPECT_EQ(platform::Log::Errors().size(), errorsBefore);
}

}  // namespace
}  // namespace gyre::testing
