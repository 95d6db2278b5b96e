#include "platform/ui/Text3D.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class Text3DTest : public UiTestWorld {};

TEST_F(Text3DTest, ATextLabelInTheSceneBuildsAWorldList) {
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


}  // namespace
}  // namespace gyre::testing
