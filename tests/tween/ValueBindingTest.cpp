/*
 * Checks how a ValueBinding gets a value by naming a call on another component, whether it is
 * wired in scene JSON or by hand. The source is asked anew at each Get(), so later changes to it
 * count. When no answer can be had the result is empty, which leaves the user of the binding to
 * its own authored value.
 */
#include "tween/ValueBinding.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenAudioPitch.h"
#include "tween/TweenPosition.h"

namespace gyre::testing {
namespace {

class ValueBindingTest : public TestWorld {
protected:
    ContentFolder content;
};

// A fade whose length is the slide's, asked for when the fade starts, from content alone.
TEST_F(ValueBindingTest, AnExternalTimeBoundInContentFollowsItsSource) {
    content.Write("scenes/SC Bound.json", R"({"name": "SC Bound", "children": [
        {"name": "Slide", "components": [{"type": "TweenPosition", "timeIn": 0.5, "easeIn": "Linear"}]},
        {"name": "Sound", "components": [
            {"type": "AudioSource"},
            {"type": "TweenAudioPitch", "timeIn": 10, "easeIn": "Linear",
             "externalTimeIn": {"target": "/Slide:TweenPosition", "call": "TimeIn"}}]}]})");
    auto built = platform::Assets::BuildScene(world, "SC Bound");
    ASSERT_TRUE(built) << built.error().Message();
    auto* slide = world.FindPath("/Slide")->Get<TweenPosition>();
    auto* pitch = world.FindPath("/Sound")->Get<TweenAudioPitch>();
    ASSERT_TRUE(slide && pitch);
    Frames(1);
    slide->TimeIn(0.25f);  // read when the animation starts, not when the scene loaded
    pitch->In();
    // 0.3 s is enough only for the new 0.25 s. With the slide's authored 0.5 s or the sound's own
    // 10 s the animation would still be active.
    Seconds(0.3f);
    EXPECT_FALSE(pitch->tween.IsActive());
    EXPECT_FLOAT_EQ(pitch->curValue, 2);
}

TEST_F(ValueBindingTest, AnUnknownCallOrAVanishedTargetFallsBackToTheAuthoredTime) {
    platform::LogCapture log;
    platform::SceneObject& source = world.CreateObject("Source");
    auto& slide = source.Add<TweenPosition>();
    ValueBinding<float> binding;
    binding.target = platform::Ref<platform::Component>(&slide);
    binding.call = "TimeIn";
    slide.TimeIn(0.75f);
    EXPECT_EQ(binding.Get(), 0.75f);
    binding.call = "Duration";
    EXPECT_EQ(binding.Get(), std::nullopt);
    EXPECT_TRUE(log.Contains("no value \"Duration\""));
    binding.call = "TimeIn";
    world.Destroy(source);
    // The deletion takes effect with the frame. Afterwards present() still says that a binding was
    // set up, so it does not promise a value; only the result of Get() tells.
    Frames(1);
    EXPECT_TRUE(binding.present());
    EXPECT_EQ(binding.Get(), std::nullopt);
}

TEST_F(ValueBindingTest, AStateCanBeAskedForByName) {
    platform::SceneObject& o = world.CreateObject("Badge");
    o.Add<platform::ui::CanvasGroup>();
    auto& alpha = o.Add<TweenAlpha>();
    Frames(1);
    ValueBinding<bool> binding;
    binding.target = platform::Ref<platform::Component>(&alpha);
    binding.call = "State";
    EXPECT_EQ(binding.Get(), true);
    // Out() changes the state at once, while the fade has only begun.
    alpha.Out();
    EXPECT_EQ(binding.Get(), false);
}

}  // namespace
}  // namespace gyre::testing
