#include "tween/TweenMPB.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

class TweenMPBTest : public TestWorld {};

// The block starts as the renderer's own, and every write applies it to the renderer while the
// shared material stays as it was.
TEST_F(TweenMPBTest, WritesTheColourThroughTheRenderersBlock) {
    platform::SceneObject& o = world.CreateObject("Target");
    auto& renderer = o.Add<platform::MeshRenderer>();
    renderer.SetPropertyBlock({platform::Color{0.2f, 0.4f, 0.6f, 1}});
    o.SetActive(false);
    auto& tween = o.Add<TweenMPB>();
    tween.valueIn = {1, 0, 0, 0.5f};
    tween.startState = true;
    o.SetActive(true);
    EXPECT_EQ(tween.block().color, (platform::Color{0.2f, 0.4f, 0.6f, 1})) << "filled from the renderer";
    Frames(1);
    EXPECT_EQ(renderer.GetPropertyBlock().color, (platform::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(renderer.sharedMaterial().color, (platform::Color{1, 1, 1, 1}));
}

TEST_F(TweenMPBTest, APropertyTheBlockLacksIsReportedOnce) {
    platform::LogCapture log;
    platform::SceneObject& o = world.CreateObject("Target");
    auto& renderer = o.Add<platform::MeshRenderer>();
    auto& tween = o.Add<TweenMPB>();
    tween.valueType = MPBValueType::Float;
    tween.valueName = "_Glow";
    tween.SetValue({0.3f, 0, 0, 0});
    tween.SetValue({0.4f, 0, 0, 0});
    EXPECT_EQ(renderer.GetPropertyBlock().color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(log.Count("\"_Glow\""), 1);
}

}  // namespace
}  // namespace gyre::testing
