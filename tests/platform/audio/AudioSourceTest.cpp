/*
 * Checks how a source component turns its clip, pitch, volume, pan, position and output group into
 * a voice in its world's mixer. Time moves in two ways: Seconds and Frames run the world's loop,
 * which also mixes while no device is attached, whereas Render marks a device as attached and
 * pulls the samples out by hand so they can be measured. Changes made during play need some output
 * to settle, so several tests render a short stretch and drop it before they measure. The last
 * tests build the source from scene files instead, to cover lookup by name and the errors it can
 * give.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "Signal.h"
#include "TestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"

namespace gyre::testing {
namespace {

using platform::AudioSource;

constexpr int kRate = platform::AudioMixer::kRate;

class AudioSourceTest : public TestWorld {
protected:
    // Source can be called this early because it uses the world of the base class, which is
    // complete before this reference is bound.
    AudioSourceTest() : source(Source("Speaker")) {}

    AudioSource& Source(const char* name) {
        auto& made = world.CreateObject(name).Add<AudioSource>();
        // Keeps a source quiet until its test calls Play, so the test decides when the sound's
        // time begins.
        made.playOnAwake(false);
        return made;
    }
    platform::AudioMixer& mixer() { return platform::AudioSystem::Of(world).mixer(); }
    // Renders by hand, as an output device would, instead of the frame loop.
    std::vector<float> Render(double seconds) {
        // The flag stays set for the rest of the test, so a later Frames call updates the world
        // without moving the voices on.
        mixer().DeviceAttached(true);
        return mixer().RenderToBuffer(seconds);
    }

    AudioSource& source;
};

TEST_F(AudioSourceTest, AFinishedClipStopsAndItsTimeAdvancedUntilThen) {
    source.clip(SineClip(440, 0.5f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    Seconds(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.002f);
    EXPECT_NEAR(source.timeSamples(), kRate / 4, 100);
    EXPECT_NEAR(source.playingTime(), 0.25f, 0.002f);
    // 0.25 s and 0.3 s make 0.55 s, past the clip's 0.5 s. The time then reads 0 rather than
    // staying at the end.
    Seconds(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    // Not playing any more is not the same as the voice being handed back; the test allows two
    // more frames for that.
    Frames(2);
    EXPECT_EQ(mixer().VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingUntilStopped) {
    source.clip(SineClip(440, 0.2f));
    source.loop(true);
    source.Play();
    Seconds(1.1f);
    EXPECT_TRUE(source.isPlaying());
    // 1.1 s is five passes of 0.2 s and 0.1 s of the sixth: time is the place within the pass,
    // while playingTime runs on across the wraps.
    EXPECT_NEAR(source.time(), 0.1f, 0.01f);
    EXPECT_NEAR(source.playingTime(), 1.1f, 0.01f);
    source.loop(false);  // the pass under way is the last
    Seconds(0.15f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ADelayedStartWaitsAsPlayingAndBeginsAtItsSample) {
    source.clip(ConstantClip(0.5f, 0.2f));
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.isPlaying());
    const auto out = Render(0.6);
    EXPECT_EQ(FirstSounding(out, 0), kRate / 4);
    EXPECT_EQ(FirstSounding(out, 1), kRate / 4);
    // The start at sample 12000 plus 9600 samples of clip ends the sound at 21600; from there on
    // the channel must be silent.
    EXPECT_EQ(Peak(Channel(out, 0, kRate / 4 + kRate / 5)), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheDelayCountsInTheFrameLoopToo) {
    source.clip(ConstantClip(0.5f, 0.2f));
    source.PlayDelayed(0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(source.isPlaying());
    // While the delay runs the source counts as playing, yet neither of its clocks moves. At 0.6 s
    // in all, 0.1 s of the clip has played, and at 0.8 s the end at 0.7 s is behind it.
    EXPECT_EQ(source.playingTime(), 0);
    EXPECT_EQ(source.timeSamples(), 0);
    Seconds(0.2f);
    EXPECT_NEAR(source.playingTime(), 0.1f, 0.01f);
    Seconds(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    source.clip(SineClip(440, 1.0f));
    source.pitch(2);
    source.Play();
    const auto out = Render(0.5);
    EXPECT_NEAR(ZeroCrossingHz(Channel(out, 0)), 880, 3);
    // Half a second at pitch 2 uses up the clip's 48000 samples exactly, so a little more is
    // rendered to take the voice clearly past its end.
    Render(0.01);
    EXPECT_FALSE(source.isPlaying());
}

struct PanCase {
    float pan;
    int silent;  // the channel that must stay silent
};

// WithParamInterface adds just the parameter to a fixture that is already a gtest Test;
// TestWithParam would bring in a second Test base.
class SourcePan : public AudioSourceTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(SourcePan, FullPlainPanGoesToOneChannel) {
    source.clip(SineClip(440, 1.0f));
    source.panStereo(GetParam().pan);
    source.Play();
    const auto out = Render(0.5);
    EXPECT_EQ(Peak(Channel(out, GetParam().silent)), 0);
    // The other side keeps the tone's full 0.5: panning hard neither weakens nor boosts it.
    EXPECT_NEAR(Peak(Channel(out, 1 - GetParam().silent)), 0.5f, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Sides, SourcePan, ::testing::Values(PanCase{-1, 1}, PanCase{1, 0}));

TEST_F(AudioSourceTest, APositionalSourceIsHeardFromWhereItIsAgainstTheListener) {
    auto& ears = world.CreateObject("Main Camera");
    ears.Add<platform::AudioListener>();
    source.clip(SineClip(440, 5.0f));
    source.spatialBlend(1);
    source.transform().position({2, 0, 0});  // right of the listener, twice its min distance
    source.Play();
    auto out = Render(0.2);
    EXPECT_EQ(Peak(Channel(out, 0)), 0);
    // At twice the min distance the level halves: 0.5 / 2 = 0.25, all of it in the right ear.
    EXPECT_NEAR(Peak(Channel(out, 1)), 0.25f, 0.002f);

    // The listener turns round: the sound moves to the other ear at the next frame.
    ears.transform().rotation(platform::Euler({0, 180, 0}));
    mixer().DeviceAttached(true);
    // The frame works out the new gains from the two transforms; the short render after it lets
    // the voice glide to them before the peak is taken.
    Frames(1);
    Render(0.05);
    out = Render(0.2);
    EXPECT_NEAR(Peak(Channel(out, 0)), 0.25f, 0.002f);
    EXPECT_EQ(Peak(Channel(out, 1)), 0);

    // Moving away fades it; the source follows its object each frame.
    source.transform().position({0, 0, -8});
    Frames(1);
    Render(0.05);
    out = Render(0.2);
    // Eight min distances away gives 0.5 / 8 = 0.0625. The source now lies on the listener's
    // middle line, so both ears get that same level.
    EXPECT_NEAR(Peak(Channel(out, 0)), 0.5f / 8, 0.002f);
    EXPECT_NEAR(Peak(Channel(out, 1)), 0.5f / 8, 0.002f);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyWhilePlaying) {
    source.clip(SineClip(440, 5.0f));
    source.volume(0.5f);
    source.Play();
    EXPECT_NEAR(Peak(Render(0.1)), 0.25f, 0.002f);
    // No frame runs in this test, so volume and mute have to reach the playing voice without
    // waiting for the world's next update.
    source.volume(3);  // limited to 1
    EXPECT_EQ(source.volume(), 1);
    Render(0.05);
    EXPECT_NEAR(Peak(Render(0.1)), 0.5f, 0.002f);
    source.mute(true);
    Render(0.05);
    EXPECT_EQ(Peak(Render(0.1)), 0);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ATimeSetBeforePlayIsWhereItStartsAndStopGoesBackToTheStart) {
    source.clip(SineClip(440, 1.0f));
    source.timeSamples(36000);
    EXPECT_EQ(source.timeSamples(), 36000);
    // 36000 of 48000 samples leaves 0.25 s to play: after 0.2 s it is near 45600 and still
    // sounding, after 0.3 s it has ended.
    source.Play();
    Seconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.timeSamples(), 36000 + kRate / 5, 100);
    Seconds(0.1f);
    EXPECT_FALSE(source.isPlaying());  // only a quarter of a second was left

    source.Play();
    Seconds(0.1f);
    source.time(0.75f);  // seeking while playing
    // The new place reads back at once, before anything more is mixed.
    EXPECT_EQ(source.timeSamples(), 36000);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    source.timeSamples(999999);  // past the end: the last sample
    EXPECT_EQ(source.timeSamples(), kRate - 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayOrUnPauseResumes) {
    source.clip(SineClip(440, 1.0f));
    source.Play();
    Seconds(0.2f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    const int held = source.timeSamples();
    Seconds(0.5f);
    EXPECT_FALSE(source.isPlaying());
    // isPlaying turns false at once, but the mixing side takes up the pause later, so the place
    // may still move by a frame's worth, 48000 / 60 = 800 samples. That is why it is read again
    // below before resuming.
    EXPECT_NEAR(source.timeSamples(), held, kRate / 60 + 1);  // at most the frame the pause arrived in
    const int paused = source.timeSamples();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.1f);
    // Play on a paused source goes on from its place. A restart would give about 4800 here, not
    // the 9600 or so already played plus 4800.
    EXPECT_NEAR(source.timeSamples(), paused + kRate / 10, 100);
    source.Pause();
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndANewClipStopsTheOldOne) {
    source.clip(SineClip(440, 1.0f));
    source.Play();
    Seconds(0.5f);
    source.Play();
    EXPECT_EQ(source.timeSamples(), 0);
    Frames(1);
    // The restart must let go of the first voice; if it were left playing, two would be in use.
    EXPECT_EQ(mixer().VoicesInUse(), 1);
    // Setting another clip ends the sound and does not start the new one; that takes a Play of its
    // own.
    source.clip(SineClip(220, 1.0f));
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_EQ(mixer().VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithEveryEnableAndDisablingStops) {
    source.clip(SineClip(440, 5.0f));
    source.playOnAwake(true);
    source.enabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.enabled(true);
    EXPECT_TRUE(source.isPlaying());
    // Switching off the whole object has to act like disabling the component, and switching it on
    // again starts the clip once more.
    source.object().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.object().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    world.Destroy(source.object());
    Frames(2);
    // The clip lasts 5 s and has barely begun, so the voice is gone because its object was
    // destroyed, not because it ran out.
    EXPECT_EQ(mixer().VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothingButSaySo) {
    platform::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains("has no clip"));
}

// From content: the clip by asset name, the output group by name, play on awake.
class AudioSourceContent : public TestWorld {
protected:
    AudioSourceContent() {
        content.Write("settings/mixer.json", R"({"master": {"name": "Master", "children": [
            {"name": "SFX", "exposed": "Sound FX Volume"}, {"name": "Music", "exposed": "Music Volume"}]}})");
        content.Write("audio/Beep.wav", WavBytes(Sine(440, 1.0f, 48000), 1, 48000));
    }
    // The group name is spliced between two raw strings: the first ends just after the value's
    // opening quote and the second begins with the closing one.
    AudioSource& Build(const std::string& group) {
        content.Write("scenes/SC Beep.json", R"({"name": "SC Beep", "children": [{"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "audio:Beep", "outputAudioMixerGroup": ")" + group + R"(",
             "loop": true, "volume": 0.5, "pitch": 2}]}]})");
        const auto built = platform::Assets::BuildScene(world, "SC Beep");
        EXPECT_TRUE(built) << built.error().Message();
        return *world.FindPath("/Speaker")->Get<AudioSource>();
    }

    ContentFolder content;
};

TEST_F(AudioSourceContent, PlaysOnAwakeIntoItsGroup) {
    AudioSource& beep = Build("SFX");
    EXPECT_TRUE(beep.isPlaying());
    EXPECT_TRUE(beep.loop());
    EXPECT_EQ(beep.pitch(), 2);
    EXPECT_EQ(beep.clip()->name(), "Beep");
    auto& mixer = platform::AudioSystem::Of(world).mixer();
    mixer.DeviceAttached(true);
    auto out = mixer.RenderToBuffer(0.5);
    EXPECT_NEAR(ZeroCrossingHz(Channel(out, 0)), 880, 3);
    // The tone's 0.5 times the scene's volume of 0.5 gives 0.25, and pitch 2 turns 440 Hz into
    // 880, so both values came through from the file.
    EXPECT_NEAR(Peak(out), 0.25f, 0.003f);
    mixer.SetFloat("Music Volume", -80);
    EXPECT_NEAR(Peak(mixer.RenderToBuffer(0.1)), 0.25f, 0.003f);
    mixer.SetFloat("Sound FX Volume", -70);
    mixer.RenderToBuffer(0.05);
    // Exactly zero is expected: plain scaling by -70 dB, a factor of about 0.0003, would still
    // leave a small signal.
    EXPECT_EQ(Peak(mixer.RenderToBuffer(0.1)), 0);
}

TEST_F(AudioSourceContent, AnUnknownGroupPlaysIntoTheRootAndSaysSo) {
    platform::LogCapture log;
    AudioSource& beep = Build("Voices");
    EXPECT_TRUE(beep.isPlaying());
    EXPECT_TRUE(log.Contains("the mixer has no group \"Voices\""));
    auto& mixer = platform::AudioSystem::Of(world).mixer();
    mixer.SetFloat("Sound FX Volume", -80);
    mixer.DeviceAttached(true);
    // With SFX turned down the beep keeps its full 0.25, so the unknown name did not land it in
    // that group. A wrong group is only logged and the scene still builds.
    EXPECT_NEAR(Peak(mixer.RenderToBuffer(0.1)), 0.25f, 0.003f);
}

TEST_F(AudioSourceContent, AMissingClipIsAContentError) {
    content.Write("scenes/SC Silent.json", R"({"name": "SC Silent", "children": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "audio:Nope"}]}]})");
    const auto built = platform::Assets::BuildScene(world, "SC Silent");
    // ASSERT stops the test here if the build succeeds, as there would be no error to read below.
    // The missing clip is reported while the scene is built, before anything tries to play it.
    ASSERT_FALSE(built);
    EXPECT_NE(built.error().Message().find("missing audio \"Nope\""), std::string::npos) << built.error().Message();
}

}  // namespace
}  // namespace gyre::testing
