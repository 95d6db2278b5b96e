/*
 * Puts a 1000-wide child under a 200-wide mask and checks the one clip rectangle in three places:
 * the draw commands, the drawn pixels and the raycasts.
 */
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class RectMaskTest : public UiTestWorld {};

TEST_F(RectMaskTest, AMaskClipsTheDrawingAndTheHitsBelowIt) {
    Image& window = ImageAt("Window", {0, 0}, {200, 200});
    window.object().Add<RectMask>();
    Image& inside = ImageAt("Wide", {0, 0}, {1000, 50}, &window.object());
    inside.color = {1, 0, 0, 1};
    const platform::UiFrame& frame = Build();
    ASSERT_EQ(frame.screen().commands.size(), 2u);
    EXPECT_EQ(frame.screen().commands[0].clip.z, 0.0f) << "the mask itself is not clipped";
    // Left, top, width and height in pixels: 1920 / 2 - 100 = 860 and 1080 / 2 - 100 = 440.
    EXPECT_EQ(frame.screen().commands[1].clip, (platform::Vec4{860, 440, 200, 200}));
    const platform::Image pixels = Draw();
    // Red is the low byte of the colour.
    EXPECT_EQ(CountPixels(pixels, 0, 500, 1920, 580, 0x0000ff), 200 * 50);
    // Outside the window the wide child takes no hits; inside it does.
    EXPECT_EQ(world.Service<UiEvents>().Raycast({500, 540}), nullptr);
    EXPECT_EQ(world.Service<UiEvents>().Raycast({960, 540}), &inside.rectTransform());
}


}  // namespace
}  // namespace gyre::testing
