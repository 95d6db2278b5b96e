/*
 * Checks, through the alpha byte of the built vertices, that a group's alpha scales the image on
 * its own object and the child's image alike.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class CanvasGroupTest : public UiTestWorld {};

TEST_F(CanvasGroupTest, GroupAlphaMultipliesIntoTheColour) {
    Image& image = ImageAt("Image", {0, 0}, {100, 100});
    image.color = {1, 1, 1, 0.5f};
    ImageAt("Child", {0, 0}, {20, 20}, &image.object()).color = {1, 1, 1, 1};
    auto& group = image.object().Add<CanvasGroup>();
    group.Alpha(0.5f);
    const platform::UiFrame& frame = Build();
    ASSERT_EQ(frame.screen().vertices.size(), 8u);
    EXPECT_EQ(frame.screen().vertices[0].rgba >> 24, 64u);  // 0.5 × 0.5
    // Vertex 4 starts the child's quad: 1 × 0.5 × 255 is 127.5, stored as 128. The parent image's
    // own 0.5 does not reach it.
    EXPECT_EQ(frame.screen().vertices[4].rgba >> 24, 128u);
    group.Alpha(0);
    EXPECT_TRUE(Build().screen().vertices.empty());
}


}  // namespace
}  // namespace gyre::testing
