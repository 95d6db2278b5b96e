#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Signal.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using platform::AudioMixer;
using platform::AudioMixerSettings;
using platform::VoiceStart;

constexpr int kRate = AudioMixer::kRate;

// Master > Music (exposed) and Master > SFX (exposed) > Weapons.
AudioMixerSettings GameMixer() {
    auto parsed = AudioMixerSettings::Parse(R"({"master": {"name": "Master", "children": [
        {"name": "Music", "exposed": "Music Volume"},
        {"name": "SFX", "exposed": "Sound FX Volume", "children": [{"name": "Weapons", "exposed": "Weapons Volume"}]}
    ]}})");
    EXPECT_TRUE(parsed) << parsed.error().Message();
    return parsed.value();
}

VoiceStart Voice(std::shared_ptr<const platform::AudioClip> clip, int group = 0) {
    VoiceStart start;
    start.clip = std::move(clip);
    start.group = group;
    return start;
}

struct PitchCase {
    float pitch;
    double hz;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, ATonePlaysAtItsFrequencyTimesThePitch) {
    AudioMixer mixer;
    VoiceStart start = Voice(SineClip(440, 2.0f));
    start.loop = true;
    start.pitch = GetParam().pitch;
    mixer.Play(start);
    const auto out = mixer.RenderToBuffer(1.0);
    EXPECT_NEAR(ZeroCrossingHz(Channel(out, 0)), GetParam().hz, 2.0);
    EXPECT_NEAR(ZeroCrossingHz(Channel(out, 1)), GetParam().hz, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitch,
                         ::testing::Values(PitchCase{1, 440}, PitchCase{2, 880}, PitchCase{0.5f, 220},
                                           PitchCase{1.5f, 660}));

TEST(AudioMixer, PitchChangedWhilePlayingTakesEffect) {
    AudioMixer mixer;
    VoiceStart start = Voice(SineClip(440, 1.0f));
    start.loop = true;
    const auto voice = mixer.Play(start);
    mixer.RenderToBuffer(0.1);
    mixer.Pitch(voice, 2);
    EXPECT_NEAR(ZeroCrossingHz(Channel(mixer.RenderToBuffer(0.5), 0)), 880, 3.0);
}

struct LevelCase {
    const char* parameter;
    float decibels;
    float peak;  // of a 0.5 tone in the Weapons group
};

class MixerLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixerLevels, ExposedDecibelsScaleTheGroupAndItsChildren) {
    AudioMixer mixer(GameMixer());
    ASSERT_TRUE(mixer.SetFloat(GetParam().parameter, GetParam().decibels));
    VoiceStart start = Voice(SineClip(440, 1.0f), mixer.FindGroup("Weapons"));
    start.loop = true;
    mixer.Play(start);
    const auto out = mixer.RenderToBuffer(0.5);
    EXPECT_NEAR(Peak(out), GetParam().peak, 0.002f);
    if (GetParam().peak == 0) {
        EXPECT_EQ(FirstSounding(out, 0), -1);
        EXPECT_EQ(FirstSounding(out, 1), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MixerLevels,
    ::testing::Values(LevelCase{"Weapons Volume", 0, 0.5f}, LevelCase{"Weapons Volume", -6.0206f, 0.25f},
                      LevelCase{"Weapons Volume", -20, 0.05f}, LevelCase{"Weapons Volume", -70, 0},
                      LevelCase{"Weapons Volume", -80, 0}, LevelCase{"Sound FX Volume", -6.0206f, 0.25f},
                      LevelCase{"Sound FX Volume", -70, 0}, LevelCase{"Sound FX Volume", -80, 0},
                      // A sibling's level does not reach it.
                      LevelCase{"Music Volume", -80, 0.5f}));

TEST(AudioMixer, ParametersReadBackAndUnknownNamesAreRefused) {
    AudioMixer mixer(GameMixer());
    float value = 1;
    EXPECT_TRUE(mixer.GetFloat("Music Volume", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(mixer.SetFloat("Music Volume", -35));
    EXPECT_TRUE(mixer.GetFloat("Music Volume", value));
    EXPECT_EQ(value, -35);
    EXPECT_EQ(mixer.GroupVolume(mixer.FindGroup("Music")), -35);
    EXPECT_FALSE(mixer.SetFloat("Master Volume", -10));  // Master is not exposed
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    EXPECT_EQ(value, -35);
}

TEST(AudioMixer, GroupChangedWhilePlayingFollowsTheNewGroupsLevel) {
    AudioMixer mixer(GameMixer());
    mixer.SetFloat("Sound FX Volume", -80);
    VoiceStart start = Voice(SineClip(440, 1.0f), mixer.FindGroup("Music"));
    start.loop = true;
    const auto voice = mixer.Play(start);
    EXPECT_NEAR(Peak(mixer.RenderToBuffer(0.1)), 0.5f, 0.002f);
    mixer.Group(voice, mixer.FindGroup("SFX"));
    mixer.RenderToBuffer(0.05);  // the gain glides down over one block
    EXPECT_EQ(Peak(mixer.RenderToBuffer(0.1)), 0);
}

TEST(AudioMixer, GainsGoToTheirChannels) {
    AudioMixer mixer;
    VoiceStart start = Voice(SineClip(440, 1.0f));
    start.left = 1;
    start.right = 0;
    mixer.Play(start);
    const auto out = mixer.RenderToBuffer(0.5);
    EXPECT_NEAR(Peak(Channel(out, 0)), 0.5f, 0.002f);
    EXPECT_EQ(Peak(Channel(out, 1)), 0);
}

class MixerDelay : public ::testing::TestWithParam<int> {};

TEST_P(MixerDelay, ADelayedStartBeginsAtItsSample) {
    AudioMixer mixer;
    VoiceStart start = Voice(ConstantClip(0.5f, 0.1f));
    start.delayFrames = GetParam();
    const auto voice = mixer.Play(start);
    const auto out = mixer.RenderToBuffer(0.5);
    EXPECT_EQ(FirstSounding(out, 0), GetParam());
    EXPECT_EQ(out[static_cast<std::size_t>(GetParam()) * 2], 0.5f);
    // It sounds for exactly the clip's length after its delay.
    long last = -1;
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        if (out[i * 2] != 0) last = static_cast<long>(i);
    }
    EXPECT_EQ(last, GetParam() + kRate / 10 - 1);
    EXPECT_FALSE(mixer.Status(voice).active);
}

// Inside the first block, at a block's edge, and several blocks in.
INSTANTIATE_TEST_SUITE_P(Delays, MixerDelay, ::testing::Values(0, 1, 700, 1024, 12345));

TEST(AudioMixer, ALoopKeepsPlayingAndAFinishedClipStops) {
    AudioMixer mixer;
    const auto clip = SineClip(440, 0.1f);
    VoiceStart looped = Voice(clip);
    looped.loop = true;
    looped.right = 0;
    VoiceStart once = Voice(clip);
    once.left = 0;
    const auto loopVoice = mixer.Play(looped);
    const auto onceVoice = mixer.Play(once);
    const auto out = mixer.RenderToBuffer(1.0);

    EXPECT_TRUE(mixer.Status(loopVoice).active);
    EXPECT_NEAR(Peak(Channel(out, 0, kRate * 9 / 10)), 0.5f, 0.002f);  // the tenth pass still sounds
    EXPECT_GE(mixer.Status(loopVoice).position, 0);
    EXPECT_LT(mixer.Status(loopVoice).position, static_cast<double>(clip->samples()));
    EXPECT_EQ(mixer.Status(loopVoice).playedFrames, kRate);

    EXPECT_FALSE(mixer.Status(onceVoice).active);
    EXPECT_GT(Peak(Channel(out, 1, 0, kRate / 10)), 0.4f);
    EXPECT_EQ(Peak(Channel(out, 1, kRate / 10)), 0);
    mixer.Reclaim();
    EXPECT_EQ(mixer.VoicesInUse(), 1);
}

TEST(AudioMixer, StopSilencesAtOnceAndFreesTheVoice) {
    AudioMixer mixer;
    VoiceStart start = Voice(SineClip(440, 1.0f));
    start.loop = true;
    const auto voice = mixer.Play(start);
    mixer.RenderToBuffer(0.1);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.Status(voice).active);
    EXPECT_EQ(Peak(mixer.RenderToBuffer(0.1)), 0);
    mixer.Reclaim();
    EXPECT_EQ(mixer.VoicesInUse(), 0);
    // A stale handle does not touch the voice that reuses its slot.
    const auto next = mixer.Play(start);
    mixer.Stop(voice);
    EXPECT_TRUE(mixer.Status(next).active);
    EXPECT_FALSE(mixer.Status(voice).active);
}

TEST(AudioMixer, APausedVoiceHoldsItsPlaceAndResumesFromIt) {
    AudioMixer mixer;
    const auto voice = mixer.Play(Voice(SineClip(440, 1.0f)));
    mixer.RenderToBuffer(0.25);
    mixer.Pause(voice, true);
    mixer.RenderToBuffer(0.01);  // the pause reaches the mixing side with its next block
    const double held = mixer.Status(voice).position;
    EXPECT_EQ(Peak(mixer.RenderToBuffer(0.5)), 0);
    EXPECT_EQ(mixer.Status(voice).position, held);
    EXPECT_TRUE(mixer.Status(voice).active);
    EXPECT_TRUE(mixer.Status(voice).paused);
    mixer.Pause(voice, false);
    EXPECT_GT(Peak(mixer.RenderToBuffer(0.1)), 0.4f);
    EXPECT_NEAR(mixer.Status(voice).position, held + 0.1 * kRate, 1.0);
}

TEST(AudioMixer, StartFrameAndSeekPlayFromThatSample) {
    // A rising ramp: each sample's value tells where in the clip it came from.
    std::vector<float> ramp(static_cast<std::size_t>(kRate));
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / kRate;
    const auto clip = platform::AudioClip::FromSamples("Ramp", ramp, 1, kRate);
    AudioMixer mixer;
    VoiceStart start = Voice(clip);
    start.startFrame = 24000;
    const auto voice = mixer.Play(start);
    EXPECT_EQ(mixer.Status(voice).position, 24000);
    auto out = mixer.RenderToBuffer(0.01);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    mixer.Seek(voice, 12000);
    EXPECT_EQ(mixer.Status(voice).position, 12000);
    out = mixer.RenderToBuffer(0.01);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(AudioMixer, LoudVoicesAddUpAndClipAtFullScale) {
    AudioMixer mixer;
    const auto clip = ConstantClip(0.4f, 0.5f);
    mixer.Play(Voice(clip));
    mixer.Play(Voice(clip));
    EXPECT_FLOAT_EQ(mixer.RenderToBuffer(0.01)[0], 0.8f);
    mixer.Play(Voice(clip));
    EXPECT_FLOAT_EQ(mixer.RenderToBuffer(0.01)[0], 1.0f);
}

TEST(AudioMixer, PlaysNoMoreThanItsVoicesAndSaysSo) {
    AudioMixer mixer;
    const auto clip = ConstantClip(0.0f, 1.0f);
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.Play(Voice(clip)).valid());
    platform::LogCapture log;
    EXPECT_FALSE(mixer.Play(Voice(clip)).valid());
    EXPECT_TRUE(log.Contains("voices plays"));
    // Once the mixing side has let voices go, they play again.
    mixer.RenderToBuffer(1.1);
    EXPECT_TRUE(mixer.Play(Voice(clip)).valid());
}

// Twelve voices of one clip started together are mixed as one at their summed gains, and sound
// exactly as twelve would; each stays a voice of its own: stopping some leaves the rest playing.
TEST(AudioMixer, VoicesThatSoundAlikeShareOneMixAndStayVoicesOfTheirOwn) {
    const auto clip = SineClip(440, 0.5f);
    struct Case {
        const char* name;
        float pitchStep;       // between one voice and the next
        std::int64_t startStep;  // frames into the clip, between one voice and the next
        int mixed;             // voices mixed in a block
    };
    for (const Case c : {Case{"identical", 0.0f, 0, 1}, Case{"pitches within the share", 0.0005f, 0, 1},
                         Case{"pitches apart", 0.02f, 0, 12}, Case{"different places in the clip", 0.0f, 100, 12}}) {
        SCOPED_TRACE(c.name);
        AudioMixer shared;
        AudioMixer single;
        std::vector<platform::VoiceId> voices;
        for (int i = 0; i < 12; ++i) {
            VoiceStart start = Voice(clip);
            start.pitch = 1 + c.pitchStep * static_cast<float>(i);
            start.startFrame = c.startStep * i;
            start.left = 0.05f + 0.01f * static_cast<float>(i);
            start.right = 0.02f;
            voices.push_back(shared.Play(start));
        }
        // The same twelve, each in a mixer of its own, summed: what the twelve must sound like.
        // Shared voices play at the pitch of the first of them (the lowest), within kSharedPitch of their own.
        const bool oneMix = c.mixed == 1;
        std::vector<float> expected;
        for (int i = 0; i < 12; ++i) {
            AudioMixer alone;
            VoiceStart start = Voice(clip);
            start.pitch = oneMix ? 1.0f : 1 + c.pitchStep * static_cast<float>(i);
            start.startFrame = c.startStep * i;
            start.left = 0.05f + 0.01f * static_cast<float>(i);
            start.right = 0.02f;
            alone.Play(start);
            const auto out = alone.RenderToBuffer(0.1);
            if (expected.empty()) expected.assign(out.size(), 0.0f);
            for (std::size_t k = 0; k < out.size(); ++k) expected[k] += out[k];
        }
        const auto out = shared.RenderToBuffer(0.1);
        EXPECT_EQ(shared.MixedVoices(), c.mixed);
        ASSERT_EQ(out.size(), expected.size());
        float worst = 0;
        for (std::size_t k = 0; k < out.size(); ++k) worst = std::max(worst, std::abs(out[k] - expected[k]));
        EXPECT_LT(worst, 1e-4f);
        for (const auto& voice : voices) EXPECT_TRUE(shared.Status(voice).active);

        // Half of them stopped: the others play on, at their own gains.
        for (int i = 0; i < 6; ++i) shared.Stop(voices[static_cast<std::size_t>(i)]);
        shared.RenderToBuffer(0.01);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(shared.Status(voices[static_cast<std::size_t>(i)]).active, i >= 6);
        // In step, the six left add up to six times one.
        if (oneMix) {
            EXPECT_NEAR(Peak(Channel(shared.RenderToBuffer(0.05), 1)), 6 * 0.02f * 0.5f, 0.003f);
        }
    }
}

// A volley of one shot, fired across frames while other sounds start and end around it, sounds
// as every shot mixed on its own: the set keeps the voice that carries it, so its level never
// glides up again from a single shot's gain when the other voices change.
TEST(AudioMixer, AVolleyOfOneShotKeepsItsLevelWhileOtherSoundsComeAndGo) {
    const auto shot = SineClip(440, 0.5f);
    const auto other = SineClip(250, 0.03f);
    constexpr int kBlock = 1024;
    constexpr int kBlocks = 12;
    struct Play {
        int block;
        VoiceStart start;
    };
    std::vector<Play> plays;
    // Twenty shots in the first block, six more in the fifth (a second volley of their own); the
    // short other sounds start in every block and end within two.
    for (int i = 0; i < 26; ++i) {
        VoiceStart start = Voice(shot);
        start.left = 0.01f + 0.001f * static_cast<float>(i % 5);
        start.right = 0.015f;
        plays.push_back({i < 20 ? 0 : 4, start});
    }
    for (int b = 0; b < kBlocks; ++b) {
        for (int k = 0; k < 1 + b % 3; ++k) {
            // Of the same shot elsewhere in it, and of another sound.
            VoiceStart start = Voice(k == 1 ? other : shot);
            start.startFrame = k == 1 ? 0 : 3000 + 500 * b + 100 * k;
            start.pitch = 0.9f + 0.07f * static_cast<float>(k);
            start.left = start.right = 0.02f;
            plays.push_back({b, start});
        }
    }
    const auto render = [&](AudioMixer& mixer, const std::vector<const Play*>& mine) {
        std::vector<float> out(static_cast<std::size_t>(kBlock * kBlocks * 2));
        for (int b = 0; b < kBlocks; ++b) {
            for (const Play* play : mine) {
                if (play->block == b) mixer.Play(play->start);
            }
            mixer.Render(out.data() + static_cast<std::ptrdiff_t>(b) * kBlock * 2, kBlock);
            mixer.Reclaim();
        }
        return out;
    };
    AudioMixer together;
    std::vector<const Play*> all;
    for (const Play& play : plays) all.push_back(&play);
    const auto out = render(together, all);
    std::vector<float> expected(out.size(), 0.0f);
    for (const Play& play : plays) {
        AudioMixer alone;
        const auto own = render(alone, {&play});
        for (std::size_t k = 0; k < own.size(); ++k) expected[k] += own[k];
    }
    float worst = 0;
    std::size_t at = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (std::abs(out[k] - expected[k]) > worst) {
            worst = std::abs(out[k] - expected[k]);
            at = k;
        }
    }
    EXPECT_LT(worst, 1e-4f) << "at frame " << at / 2;
    EXPECT_GT(Peak(out), 0.15f);  // the volley sounds
}

// The game thread plays, changes and stops voices while another thread mixes, as with a device.
TEST(AudioMixer, GameAndMixingThreadsShareVoicesSafely) {
    AudioMixer mixer;
    const auto clip = SineClip(440, 0.02f);
    std::atomic<bool> done{false};
    std::thread mixing([&] {
        std::vector<float> block(256 * 2);
        while (!done.load()) mixer.Render(block.data(), 256);
    });
    std::vector<platform::VoiceId> voices;
    for (int round = 0; round < 2000; ++round) {
        VoiceStart start = Voice(clip);
        start.loop = round % 3 == 0;
        start.delayFrames = round % 5;
        voices.push_back(mixer.Play(start));
        mixer.Gains(voices.back(), 0.5f, 0.25f);
        mixer.Pitch(voices.back(), 1.5f);
        if (round % 2 == 0) mixer.Stop(voices[static_cast<std::size_t>(round / 2)]);
        mixer.Status(voices[static_cast<std::size_t>(round / 3)]);
        mixer.Reclaim();
    }
    for (const auto& voice : voices) mixer.Stop(voice);
    // Every voice comes back once the mixing side has seen the stops.
    for (int wait = 0; wait < 2000 && mixer.VoicesInUse() > 0; ++wait) {
        mixer.Reclaim();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    done = true;
    mixing.join();
    EXPECT_EQ(mixer.VoicesInUse(), 0);
}

}  // namespace
}  // namespace gyre::testing

namespace gyre::testing {
namespace {

// A voice too quiet to hear is not mixed, yet it moves through its clip as if it were: made audible
// again it sounds where an audible twin sounds, and one that runs out while silent ends with it.
TEST(AudioMixer, AnInaudibleVoiceKeepsItsTimeAndSoundsAgainWhereItWouldBe) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        float clipSeconds;
        bool byGroup;      // silenced by its group's level, else by its own gains
        float quietGain;   // its gains while silenced by them
        bool endsSilent;   // the clip runs out while the voice is silent
    };
    for (const Case c : {Case{"gains at zero, looping", true, 1.3f, 0.25f, false, 0.0f, false},
                         Case{"gains below hearing, looping", true, 0.9f, 0.25f, false, 1e-6f, false},
                         Case{"group turned down, once", false, 0.7f, 1.0f, true, 0.5f, false},
                         Case{"group turned down, runs out", false, 1.5f, 0.3f, true, 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        const auto clip = SineClip(440, c.clipSeconds);
        const int sfx = 2;  // Master > SFX
        AudioMixer quiet(GameMixer());
        AudioMixer heard(GameMixer());
        VoiceStart start = Voice(clip, sfx);
        start.loop = c.loop;
        start.pitch = c.pitch;
        start.left = start.right = 0.5f;
        const auto twin = heard.Play(start);
        if (!c.byGroup) start.left = start.right = c.quietGain;
        if (c.byGroup) quiet.SetFloat("Sound FX Volume", -80);
        const auto voice = quiet.Play(start);

        const auto silent = quiet.RenderToBuffer(0.4);
        heard.RenderToBuffer(0.4);
        EXPECT_EQ(Peak(silent), 0);
        EXPECT_EQ(quiet.MixedVoices(), 0);
        const auto status = quiet.Status(voice);
        const auto expected = heard.Status(twin);
        ASSERT_EQ(status.active, expected.active);
        EXPECT_EQ(status.active, !c.endsSilent);
        if (c.endsSilent) continue;
        EXPECT_NEAR(status.position, expected.position, 0.01);
        EXPECT_EQ(status.playedFrames, expected.playedFrames);

        if (c.byGroup) quiet.SetFloat("Sound FX Volume", 0);
        if (!c.byGroup) quiet.Gains(voice, 0.5f, 0.5f);
        const auto back = quiet.RenderToBuffer(0.2);
        const auto twinOut = heard.RenderToBuffer(0.2);
        EXPECT_EQ(quiet.MixedVoices(), 1);
        ASSERT_EQ(back.size(), twinOut.size());
        // After the first block, in which its gains glide up from silence, it sounds as its twin.
        float worst = 0;
        for (std::size_t k = 2 * 1024; k < back.size(); ++k) worst = std::max(worst, std::abs(back[k] - twinOut[k]));
        EXPECT_LT(worst, 1e-3f);
        EXPECT_GT(Peak(back), 0.2f);
    }
}

// A voice that turns inaudible while sounding glides down through the block and is not cut off.
TEST(AudioMixer, AVoiceTurnedDownGlidesToSilenceBeforeItIsLeftUnmixed) {
    AudioMixer mixer(GameMixer());
    VoiceStart start = Voice(ConstantClip(0.5f, 2.0f), 2);
    const auto voice = mixer.Play(start);
    mixer.RenderToBuffer(1024.0 / kRate);
    mixer.Gains(voice, 0, 0);
    const auto glide = mixer.RenderToBuffer(1024.0 / kRate);
    EXPECT_EQ(mixer.MixedVoices(), 1);
    EXPECT_NEAR(glide[0], 0.5f, 0.01f);
    EXPECT_LT(glide[2 * 1023], 0.01f);
    EXPECT_EQ(Peak(mixer.RenderToBuffer(1024.0 / kRate)), 0);
    EXPECT_EQ(mixer.MixedVoices(), 0);
    EXPECT_TRUE(mixer.Status(voice).active);
}

// Over a group's limit of one clip, or of all clips, the quietest voices go virtual: unheard, yet
// keeping their time, and heard again once louder than one that is mixed. Other groups are not
// limited, and each clip is counted on its own.
TEST(AudioMixer, VoicesOverALimitPlayOnUnheardAndComeBackWhenLouder) {
    const auto clip = SineClip(440, 1.0f);
    const int sfx = 2;  // Master > SFX
    const auto start = [&](std::int64_t frame, float gain) {
        VoiceStart voice = Voice(clip, sfx);
        voice.loop = true;
        voice.startFrame = frame;
        voice.left = voice.right = gain;
        return voice;
    };
    AudioMixer limited(GameMixer());
    limited.VoiceLimit(sfx, 2);
    EXPECT_EQ(limited.VoiceLimit(sfx), 2);
    AudioMixer all(GameMixer());       // the same voices with no limit
    AudioMixer loudest(GameMixer());   // only the two that should be heard, at their final gains
    const auto a = limited.Play(start(0, 0.5f));
    limited.Play(start(1000, 0.3f));
    const auto c = limited.Play(start(2000, 0.05f));
    const auto allA = all.Play(start(0, 0.5f));
    all.Play(start(1000, 0.3f));
    const auto allC = all.Play(start(2000, 0.05f));
    const auto loudA = loudest.Play(start(0, 0.5f));
    loudest.Play(start(1000, 0.3f));

    const auto first = limited.RenderToBuffer(0.3);
    const auto firstLoud = loudest.RenderToBuffer(0.3);
    all.RenderToBuffer(0.3);
    EXPECT_EQ(limited.MixedVoices(), 2);
    EXPECT_EQ(all.MixedVoices(), 3);
    ASSERT_EQ(first.size(), firstLoud.size());
    float worst = 0;
    for (std::size_t k = 0; k < first.size(); ++k) worst = std::max(worst, std::abs(first[k] - firstLoud[k]));
    EXPECT_LT(worst, 1e-5f);
    // The virtual voice played on unheard.
    EXPECT_TRUE(limited.Status(c).active);
    EXPECT_DOUBLE_EQ(limited.Status(c).position, all.Status(allC).position);
    EXPECT_EQ(limited.Status(c).playedFrames, all.Status(allC).playedFrames);

    // The quiet one turns loudest and the loudest nearly silent: they change places.
    limited.Gains(c, 0.6f, 0.6f);
    limited.Gains(a, 0.01f, 0.01f);
    loudest.Stop(loudA);
    VoiceStart shifted = start(0, 0.6f);
    shifted.startFrame = static_cast<std::int64_t>(all.Status(allC).position);
    loudest.Play(shifted);
    const auto second = limited.RenderToBuffer(0.3);
    const auto secondLoud = loudest.RenderToBuffer(0.3);
    all.RenderToBuffer(0.3);
    EXPECT_EQ(limited.MixedVoices(), 2);
    worst = 0;
    // After the first block, in which the two glide in and out, it is the two loudest alone.
    for (std::size_t k = 2 * 1024; k < second.size(); ++k) worst = std::max(worst, std::abs(second[k] - secondLoud[k]));
    EXPECT_LT(worst, 1e-4f);
    EXPECT_GT(Peak(second), 0.3f);  // more than the other two could give
    EXPECT_TRUE(limited.Status(a).active);
    EXPECT_DOUBLE_EQ(limited.Status(a).position, all.Status(allA).position);

    // Another group has no limit, and another clip is counted on its own.
    AudioMixer mixer(GameMixer());
    mixer.VoiceLimit(sfx, 2);
    for (int i = 0; i < 6; ++i) {
        VoiceStart ui = start(500 * i, 0.1f);
        ui.group = 1;
        mixer.Play(ui);
    }
    const auto other = SineClip(220, 1.0f);
    for (int i = 0; i < 3; ++i) {
        mixer.Play(start(500 * i, 0.1f));
        VoiceStart voice = start(500 * i, 0.1f);
        voice.clip = other;
        mixer.Play(voice);
    }
    mixer.RenderToBuffer(1024.0 / kRate);
    EXPECT_EQ(mixer.MixedVoices(), 6 + 2 + 2);
    // A limit of all clips in the group takes the loudest of what each clip's limit leaves.
    mixer.GroupVoiceLimit(sfx, 3);
    EXPECT_EQ(mixer.GroupVoiceLimit(sfx), 3);
    mixer.RenderToBuffer(1024.0 / kRate);
    mixer.RenderToBuffer(1024.0 / kRate);  // past the glide out of the one let go
    EXPECT_EQ(mixer.MixedVoices(), 6 + 3);
}

}  // namespace
}  // namespace gyre::testing

namespace gyre::testing {
namespace {

// Every frame is the clip read at its place, from one sample towards the next: across block edges,
// across a loop's wrap (towards the first sample) and up to a clip's end (towards silence).
TEST(AudioMixer, EveryFrameIsTheClipInterpolatedAtItsPlace) {
    struct Case {
        const char* name;
        int channels;
        float pitch;
        bool loop;
        float clipSeconds;
        std::int64_t startFrame;
    };
    for (const Case c : {Case{"mono loop, off-unit pitch", 1, 1.37f, true, 0.05f, 100},
                         Case{"stereo loop, slow", 2, 0.61f, true, 0.03f, 0},
                         Case{"mono once, runs out inside a block", 1, 1.9f, false, 0.1f, 1234},
                         Case{"stereo once, at the unit pitch", 2, 1.0f, false, 0.05f, 7},
                         Case{"mono loop, at the unit pitch", 1, 1.0f, true, 0.03f, 5}}) {
        SCOPED_TRACE(c.name);
        const auto frames = static_cast<std::size_t>(c.clipSeconds * kRate);
        // A different tone in each channel, so a swapped or shifted channel shows.
        std::vector<float> samples(frames * static_cast<std::size_t>(c.channels));
        for (std::size_t i = 0; i < frames; ++i) {
            for (int ch = 0; ch < c.channels; ++ch) {
                const double hz = ch == 0 ? 330.0 : 517.0;
                samples[i * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(ch)] =
                    0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
            }
        }
        const auto clip = platform::AudioClip::FromSamples("Tones", samples, c.channels, kRate);
        AudioMixer mixer;
        VoiceStart start = Voice(clip);
        start.pitch = c.pitch;
        start.loop = c.loop;
        start.startFrame = c.startFrame;
        mixer.Play(start);
        const auto out = mixer.RenderToBuffer(0.2);
        const auto length = static_cast<double>(frames);
        const auto sample = [&](std::int64_t at, int ch) {
            if (at >= static_cast<std::int64_t>(frames)) {
                if (!c.loop) return 0.0f;
                at = 0;
            }
            return samples[static_cast<std::size_t>(at) * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(ch)];
        };
        float worst = 0;
        for (std::size_t n = 0; n < out.size() / 2; ++n) {
            double place = static_cast<double>(c.startFrame) + static_cast<double>(n) * c.pitch;
            if (c.loop) place = std::fmod(place, length);
            for (int side = 0; side < 2; ++side) {
                const int ch = c.channels == 2 ? side : 0;
                float expected = 0;
                if (place < length) {
                    const auto at = static_cast<std::int64_t>(place);
                    const auto t = static_cast<float>(place - static_cast<double>(at));
                    expected = sample(at, ch) + (sample(at + 1, ch) - sample(at, ch)) * t;
                }
                worst = std::max(worst, std::abs(out[n * 2 + static_cast<std::size_t>(side)] - expected));
            }
        }
        EXPECT_LT(worst, 1e-4f);
    }
}

}  // namespace
}  // namespace gyre::testing
