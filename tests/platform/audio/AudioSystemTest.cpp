/*
 * Drives a test world's audio system through its frame loop, its choice of listener and the mixer
 * it builds from a settings file. The timing test reads progress from the source's sample
 * position. The mixer test makes worlds of its own, so that the settings file is in place before
 * the world exists.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "Signal.h"
#include "TestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using platform::AudioSystem;

class AudioSystemTest : public TestWorld {};

// Without a device the frame loop renders exactly the real time that passed, frame by frame.
TEST_F(AudioSystemTest, TheFrameLoopRendersItsRealTimeWhenNoDeviceDoes) {
    auto& source = world.CreateObject("Speaker").Add<platform::AudioSource>();
    source.clip(SineClip(440, 20.0f));
    source.Play();
    world.time().timeScale(0);  // sound goes on in a paused game
    // 600 frames are expected to cover 10 s, a sixtieth of a second each. Half of the 20 s clip is
    // then left, so the source must still be playing.
    Frames(600);
    EXPECT_NEAR(source.timeSamples(), 10 * platform::AudioMixer::kRate, 1);
    EXPECT_TRUE(source.isPlaying());

    source.time(1);
    // The position was just set to 1 s, which is kRate samples. If the frame loop still rendered
    // beside the device, 60 more frames would take it to 2 s.
    AudioSystem::Of(world).mixer().DeviceAttached(true);  // a device renders it now, and has not yet
    Frames(60);
    EXPECT_EQ(source.timeSamples(), platform::AudioMixer::kRate);
}

TEST_F(AudioSystemTest, TheLastEnabledListenerIsHeard) {
    auto& system = AudioSystem::Of(world);
    EXPECT_EQ(system.listener(), nullptr);
    EXPECT_EQ(system.PlacementOf({1, 2, 3}).listener, platform::Vec3(0.0f));
    auto& first = world.CreateObject("Camera A").Add<platform::AudioListener>();
    first.transform().position({5, 0, 0});
    // The capture has to start before the second listener is added, since adding it is what logs
    // the warning.
    platform::LogCapture log;
    auto& second = world.CreateObject("Camera B").Add<platform::AudioListener>();
    second.transform().position({-5, 0, 0});
    EXPECT_TRUE(log.Contains("more than one listener"));
    EXPECT_EQ(system.listener(), &second);
    EXPECT_EQ(system.PlacementOf({0, 0, 0}).listener, platform::Vec3(-5, 0, 0));
    second.enabled(false);
    EXPECT_EQ(system.listener(), &first);
    world.Destroy(first.object());
    Frames(1);
    EXPECT_EQ(system.listener(), nullptr);
}

TEST_F(AudioSystemTest, TheMixerIsShapedByTheContentAndABadFileFallsBackToMaster) {
    {
        ContentFolder content;
        content.Write("settings/mixer.json", R"({"master": {"name": "Main", "children": [{"name": "Voices"}]}})");
        platform::World other;
        EXPECT_EQ(AudioSystem::Of(other).mixer().GroupCount(), 2);
        EXPECT_EQ(AudioSystem::Of(other).mixer().GroupName(1), "Voices");
    }
    ContentFolder content;
    content.Write("settings/mixer.json", R"({"master": {"name": "Main", "volume": "loud"}})");
    platform::LogCapture log;
    platform::World other;
    EXPECT_EQ(AudioSystem::Of(other).mixer().GroupCount(), 1);
    // One wrong value drops the whole file: the valid name "Main" is not kept either.
    EXPECT_EQ(AudioSystem::Of(other).mixer().GroupName(0), "Master");
    EXPECT_TRUE(log.Contains("settings/mixer.json: /master/volume: expected decibels as a number"));
}

}  // namespace
}  // namespace gyre::testing
