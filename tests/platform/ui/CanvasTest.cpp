#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text3D.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class CanvasTest : public UiTestWorld {};

TEST_F(CanvasTest, AMaskClipsTheDrawingAndTheHitsBelowIt) {
    Image& window = ImageAt("Window", {0, 0}, {200, 200});
    window.object().Add<RectMask>();
    Image& inside = ImageAt("Wide", {0, 0}, {1000, 50}, &window.object());
    inside.color = {1, 0, 0, 1};
    const platform::UiFrame& frame = Build();
    ASSERT_EQ(frame.screen().commands.size(), 2u);
    EXPECT_EQ(frame.screen().commands[0].clip.z, 0.0f) << "the mask itself is not clipped";
    EXPECT_EQ(frame.screen().commands[1].clip, (platform::Vec4{860, 440, 200, 200}));
    const platform::Image pixels = Draw();
    EXPECT_EQ(CountPixels(pixels, 0, 500, 1920, 580, 0x0000ff), 200 * 50);
    // Outside the window the wide child takes no hits; inside it does.
    EXPECT_EQ(world.Service<UiEvents>().Raycast({500, 540}), nullptr);
    EXPECT_EQ(world.Service<UiEvents>().Raycast({960, 540}), &inside.rectTransform());
}

TEST_F(CanvasTest, PlainObjectsPassTheirParentsRectangleOn) {
    Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
    platform::SceneObject& group = world.CreateObject("Group", &panel.object().transform());
    Image& corner = ImageAt("Corner", {0, 0}, {10, 10}, &group);
    corner.rectTransform().anchorMin = corner.rectTransform().anchorMax = {0, 0};
    canvas->ForceLayout();
    const Vec2 at = corner.rectTransform().LocalToCanvas({0, 0});
    EXPECT_EQ(at, (Vec2{760, 340}));
}

TEST_F(CanvasTest, ATextLabelInTheSceneBuildsAWorldList) {
    platform::SceneObject& sign = world.CreateObject("Sign");
    sign.transform().localPosition({1, 2, 3});
    Text3D& label = sign.Add<Text3D>();
    label.text = "Boss 头目";
    label.fontSize = 0.5f;
    const platform::UiFrame& frame = Build();
    ASSERT_EQ(frame.worldCount(), 1u);
    const platform::UiWorldList& list = frame.world(0);
    EXPECT_EQ(list.model[3], (platform::Vec4{1, 2, 3, 1}));
    EXPECT_EQ(list.list.vertices.size(), 6u * 4);  // the space draws nothing
    // Centred on the object: the glyphs lie on both sides of its origin, within a line.
    float lo = 1e9f, hi = -1e9f;
    for (const platform::UiVertex& v : list.list.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
        EXPECT_LT(std::abs(v.position.y), 0.5f);
    }
    EXPECT_NEAR(lo, -hi, 0.05f);
    sign.SetActive(false);
    EXPECT_EQ(Build().worldCount(), 0u);
}

// The showcase screen from the game's content folder, authored entirely as a content file.
TEST_F(CanvasTest, TheShowcaseSceneLoadsAndDrawsItsWidgets) {
    struct GameContent {
        std::string previous = platform::Assets::Root();
        GameContent() { platform::Assets::Root(GYRE_SOURCE_DIR "/content"); }
        ~GameContent() { platform::Assets::Root(previous); }
    } content;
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
    const int orange = CountPixels(pixels, 0, row, 1280, row + 1, 0x227ee6, 12);
    EXPECT_NEAR(orange, 640 * 0.25 * 2 / 3, 3);
    EXPECT_TRUE(WritePng(pixels, GYRE_BINARY_DIR "/ui-showcase-software.png"));
    EXPECT_EQ(platform::Log::Errors().size(), errorsBefore);
}

}  // namespace
}  // namespace gyre::testing
