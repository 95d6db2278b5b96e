/*
 * Plays the tweens that drive a single float (audio pitch, audio volume and post-process weight)
 * on real components and reads the result back from the target. Each test sets the tween up,
 * starts it and lets world time pass before it looks. The tests centre on the origin, the value
 * that relative and multiplied tweens build on, which is read once and then kept, and on a
 * duration supplied from outside.
 */
#include "tween/FloatTween.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/PostProcessVolume.h"
#include "tween/TweenAudioPitch.h"
#include "tween/TweenAudioVolume.h"
#include "tween/TweenPPVWeight.h"

namespace gyre::testing {
namespace {

using platform::AudioSource;
using platform::PostProcessVolume;

class FloatTweenTest : public TestWorld {};

// The origin is the target's own value at first use; `relative` adds to it, `multiplier` (only
// without `relative`) scales it. A pitch of 0.8 with valueIn 2 multiplied rises to 1.6.
TEST_F(FloatTweenTest, RelativeAndMultipliedValuesStartFromTheOrigin) {
    struct Case {
        const char* member;
        bool relative, multiplier;
        float origin, valueIn, expected;
    };
    // The row with both flags shows that `relative` wins: 0.8 + 0.5 gives 1.3, where scaling would
    // give 0.4.
    const Case cases[] = {
        {"TweenAudioPitch", false, true, 0.8f, 2.0f, 1.6f},  {"TweenAudioPitch", true, false, 0.8f, 0.5f, 1.3f},
        {"TweenAudioPitch", true, true, 0.8f, 0.5f, 1.3f},   {"TweenAudioPitch", false, false, 0.8f, 2.0f, 2.0f},
        {"TweenAudioVolume", false, true, 0.5f, 1.5f, 0.75f}, {"TweenAudioVolume", true, false, 0.25f, 0.5f, 0.75f},
        {"TweenPPVWeight", false, true, 0.5f, 0.5f, 0.25f},  {"TweenPPVWeight", true, false, 0.25f, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + (c.relative ? " relative" : "") + (c.multiplier ? " multiplier" : ""));
        platform::SceneObject& o = world.CreateObject(c.member);
        std::function<float()> read;
        FloatTween* tween = nullptr;
        if (std::string(c.member) == "TweenPPVWeight") {
            auto& volume = o.Add<PostProcessVolume>();
            volume.weight = c.origin;
            read = [&volume] { return volume.weight; };
            tween = &o.Add<TweenPPVWeight>();
        } else {
            auto& source = o.Add<AudioSource>();
            const bool pitch = std::string(c.member) == "TweenAudioPitch";
            pitch ? source.pitch(c.origin) : source.volume(c.origin);
            // `pitch` is captured by copy because it ends with this branch, while the reader is
            // called after it.
            read = [&source, pitch] { return pitch ? source.pitch() : source.volume(); };
            if (pitch) tween = &o.Add<TweenAudioPitch>();
            else tween = &o.Add<TweenAudioVolume>();
        }
        tween->relative = c.relative;
        tween->multiplier = c.multiplier;
        tween->valueIn = c.valueIn;
        // The neutral out value is 0 for adding and 1 for scaling, so going out lands on the
        // origin again. A plain tween has no origin to fall back on and gets the value itself.
        tween->valueOut = (c.relative || c.multiplier) ? (c.relative ? 0.0f : 1.0f) : c.origin;
        tween->In();  // before the start step: the start state does not undo it
        Seconds(1.1f);
        EXPECT_NEAR(read(), c.expected, 1e-4f);
        if (c.relative || c.multiplier) {
            EXPECT_TRUE(tween->originValueSetted);
            // By now the target holds the animated value, such as 1.6, so 0.8 here proves that the
            // origin was stored and not read afresh.
            EXPECT_FLOAT_EQ(tween->OriginValue(), c.origin) << "read once, not the value written since";
        } else {
            EXPECT_FALSE(tween->originValueSetted) << "plain values never need the origin";
        }
        tween->Out();
        Seconds(1.1f);
        EXPECT_NEAR(read(), c.origin, 1e-4f) << "the neutral out value gives the origin back";
    }
}

// The first request for the origin settles it, even when there is nothing to read. A source added
// later is still written to, but its own pitch never becomes the origin.
TEST_F(FloatTweenTest, WithoutATargetTheOriginStaysZeroForGood) {
    platform::SceneObject& o = world.CreateObject("No Source");
    auto& tween = o.Add<TweenAudioPitch>();
    tween.multiplier = true;
    EXPECT_FLOAT_EQ(tween.OriginValue(), 0);
    auto& source = o.Add<AudioSource>();
    source.pitch(0.8f);
    EXPECT_FLOAT_EQ(tween.OriginValue(), 0) << "not read again";
    tween.SetValue(2);
    // The value 2 times the stored origin 0 is 0; had the source's pitch been picked up it would
    // be 1.6.
    EXPECT_FLOAT_EQ(source.pitch(), 0);
}

TEST_F(FloatTweenTest, ExternalTimeReplacesTheAuthoredDuration) {
    platform::SceneObject& o = world.CreateObject("Source");
    auto& source = o.Add<AudioSource>();
    auto& tween = o.Add<TweenAudioPitch>();
    tween.easeIn = platform::Ease::Linear;
    tween.timeIn = 10;
    // The function's half second must win over the ten seconds set above.
    tween.externalTimeIn.Set([] { return 0.5f; });
    Frames(1);
    tween.In();
    Seconds(0.25f);
    // Half of the 0.5 seconds has passed, so a linear rise from 1 to 2 stands at 1.5. Over ten
    // seconds it would have reached just 1.025. The tolerance leaves room for frame steps.
    EXPECT_NEAR(source.pitch(), 1.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(source.pitch(), 2.0f);
}

}  // namespace
}  // namespace gyre::testing
