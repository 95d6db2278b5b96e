#include "tween/TweenMPB.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include <string_view>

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

// Float writes x alone as a float property; Color and Vector write all four as a colour property.
TEST_F(TweenMPBTest, EveryValueTypeReachesTheRendererUnderItsName) {
    struct Case {
        MPBValueType type;
        const char* name;
    };
    for (const Case c : {Case{MPBValueType::Float, "_Glow"}, Case{MPBValueType::Vector, "_Offset"},
                         Case{MPBValueType::Color, "_Tint"}, Case{MPBValueType::Color, "_Color"}}) {
        platform::SceneObject& o = world.CreateObject("Target");
        auto& renderer = o.Add<platform::MeshRenderer>();
        renderer.SetPropertyBlock({platform::Color{0.2f, 0.4f, 0.6f, 1}});
        auto& tween = o.Add<TweenMPB>();
        tween.valueType = c.type;
        tween.valueName = c.name;
        tween.SetValue({0.3f, 0.5f, 0.7f, 0.9f});
        tween.SetValue({0.4f, 0.6f, 0.8f, 1.0f});  // a second write reuses the entry
        const platform::MaterialPropertyBlock& block = renderer.GetPropertyBlock();
        if (c.type == MPBValueType::Float) {
            EXPECT_EQ(block.GetFloat(c.name), 0.4f) << c.name;
            EXPECT_EQ(block.floats.size(), 1u);
            EXPECT_FALSE(block.GetColor(c.name)) << c.name;
        } else {
            EXPECT_EQ(block.GetColor(c.name), (platform::Color{0.4f, 0.6f, 0.8f, 1.0f})) << c.name;
            EXPECT_FALSE(block.GetFloat(c.name)) << c.name;
        }
        // Only the colour named "_Color" tints the drawing.
        const bool tint = std::string_view(c.name) == "_Color";
        const platform::Color drawn = tint ? platform::Color{0.4f, 0.6f, 0.8f, 1.0f} : platform::Color{0.2f, 0.4f, 0.6f, 1};
        EXPECT_EQ(block.color, drawn) << c.name;
        world.Destroy(o);
        Frames(1);
    }
}

}  // namespace
}  // namespace gyre::testing
