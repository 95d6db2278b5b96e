#include "audio/AudioCenter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTest.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class AudioCenterTest : public AudioTest {
protected:
    // Units not waiting in the idle queue.
    static int InUse(const AudioCenter& center) {
        return static_cast<int>(center.audioUnits.size() - center.idleAudioUnits.size());
    }
};

TEST_F(AudioCenterTest, OneCentreFromItsTemplateKeptAcrossScenes) {
    AudioCenter& center = Center();
    EXPECT_EQ(center.object().name(), "SYS Audio Center");
    EXPECT_EQ(center.audioMixer, &mixer());
    world.DestroySceneObjects();
    Frames(1);
    EXPECT_EQ(AudioCenter::Instance(), &center);
}

TEST_F(AudioCenterTest, FinishedUnitsAreReusedInTheOrderTheyFinished) {
    AudioCenter& center = Center();
    auto longer = Data("Tone 1");
    auto shorter = Data("Tone Short 1");
    AudioUnit* first = center.Play(longer.get());
    AudioUnit* second = center.Play(shorter.get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(center.audioUnits.size(), 2u);
    EXPECT_EQ(first->transform().parent(), &center.playingArea->transform());

    Seconds(0.4f);  // the short one is done, the long one still plays
    EXPECT_TRUE(second->IsIdle());
    EXPECT_FALSE(first->IsIdle());
    EXPECT_EQ(second->transform().parent(), &center.idleArea->transform());
    EXPECT_EQ(second->id, -1);
    Seconds(0.2f);
    EXPECT_TRUE(first->IsIdle());

    EXPECT_EQ(center.Play(longer.get()), second);
    EXPECT_EQ(center.Play(longer.get()), first);
    EXPECT_EQ(center.audioUnits.size(), 2u);
}

// A unit is held for as long as its clip sounds at the pitch it plays at: length ÷ pitch.
TEST_F(AudioCenterTest, AUnitFinishesWhenItsClipHasSoundedAtItsPitch) {
    AudioCenter& center = Center();
    struct Case {
        float pitch;
        float stillPlayingAt;
        float idleBy;
    };
    for (const Case c : {Case{2.0f, 0.2f, 0.3f}, Case{1.0f, 0.45f, 0.55f}, Case{0.5f, 0.9f, 1.1f}}) {
        SCOPED_TRACE(c.pitch);
        auto data = Data("Tone 1");  // 0.5 s
        data->pitch = c.pitch;
        AudioUnit* unit = center.Play(data.get());
        ASSERT_NE(unit, nullptr);
        Seconds(c.stillPlayingAt);
        EXPECT_TRUE(unit->IsPlaying());
        EXPECT_FALSE(unit->IsIdle());
        Seconds(c.idleBy - c.stillPlayingAt);
        EXPECT_FALSE(unit->IsPlaying());
        EXPECT_TRUE(unit->IsIdle());
    }
}

TEST_F(AudioCenterTest, AFadeInStartsSilentAndReachesFullVolumeAfterItsTime) {
    AudioCenter& center = Center();
    auto data = Data("Tone Long 1");
    data->fade = {1.0f, 0.0f};
    AudioUnit* unit = center.Play(data.get());
    ASSERT_NE(unit, nullptr);
    EXPECT_FLOAT_EQ(unit->Volume(), 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(unit->Volume(), 0.5f, 0.03f);
    Seconds(0.5f);
    EXPECT_GT(unit->Volume(), 0.95f);
}

TEST_F(AudioCenterTest, ALoopHoldsItsUnitUntilStoppedThenFadesOutLinearly) {
    AudioCenter& center = Center();
    auto data = Data("Tone Short 1");
    data->loop = true;
    data->fade = {0.0f, 0.5f};
    data->volume = 0.8f;
    AudioUnit* unit = center.Play(data.get());
    ASSERT_NE(unit, nullptr);
    Seconds(3.0f);  // twelve passes of the clip
    EXPECT_TRUE(unit->IsPlaying());
    EXPECT_FLOAT_EQ(unit->Volume(), 0.8f);
    unit->Stop();
    Seconds(0.25f);
    EXPECT_TRUE(unit->IsPlaying());
    EXPECT_NEAR(unit->Volume(), 0.4f, 0.03f);
    EXPECT_FALSE(unit->IsIdle());
    Seconds(0.3f);
    EXPECT_FALSE(unit->IsPlaying());
    EXPECT_TRUE(unit->IsIdle());
    EXPECT_EQ(center.idleAudioUnits.size(), 1u);
}

TEST_F(AudioCenterTest, TheQueueTakesItsLimitPlusOneAndPlaysOnePerGapAtZeroDepth) {
    AudioCenter& center = Center();
    center.playQueueMaxLength = 3;
    center.playQueueGap = 0.09f;
    auto data = Data("Tone Short 1");
    center.PlayQueued(Vec3{5, 2, 9}, data.get(), 0.5f);
    for (int i = 0; i < 4; ++i) center.PlayQueued(Vec3{1, 1, 1}, data.get(), 1);
    ASSERT_EQ(center.playQueue.size(), 4u);  // four accepted, the fifth dropped
    EXPECT_EQ(center.playQueue.front().pos, platform::Vec2(5, 2));

    Frames(5);  // 0.083 s: nothing yet
    EXPECT_TRUE(center.audioUnits.empty());
    Frames(1);
    ASSERT_EQ(center.audioUnits.size(), 1u);
    AudioUnit& unit = *center.audioUnits[0];
    EXPECT_EQ(unit.Position(), Vec3(5, 2, 0));
    EXPECT_FLOAT_EQ(unit.volume, 0.5f);
    EXPECT_EQ(center.playQueue.size(), 3u);
    Seconds(0.5f);
    EXPECT_TRUE(center.playQueue.empty());
    EXPECT_EQ(center.audioUnits.size(), 3u);  // 0.1 s apart and 0.25 s long: the fourth reuses the first's unit
}

TEST_F(AudioCenterTest, VolumesSetTheExposedParametersInDecibels) {
    AudioCenter& center = Center();
    struct Case {
        float volume;
        float decibels;
    };
    const auto read = [&](const char* name) {
        float value = 1;
        EXPECT_TRUE(mixer().GetFloat(name, value)) << name;
        return value;
    };
    for (const Case c : {Case{0.5f, -35}, Case{1, 0}, Case{0, -70}, Case{2, 0}, Case{-1, -70}, Case{0.25f, -52.5f}}) {
        SCOPED_TRACE(c.volume);
        center.MusicVolume(c.volume);
        center.SfxVolume(c.volume);
        center.EnvVolume(c.volume);
        EXPECT_FLOAT_EQ(center.MusicVolume(), c.volume);
        for (const char* name : {AudioCenter::kMusicVolume, AudioCenter::kOverlayMusicVolume,
                                 AudioCenter::kSoundFxVolume, AudioCenter::kUiVolume, AudioCenter::kEnvVolume}) {
            EXPECT_FLOAT_EQ(read(name), c.decibels) << name;
        }
    }
    center.MusicVolume(0);
    center.SfxVolume(1);
    EXPECT_FLOAT_EQ(read(AudioCenter::kOverlayMusicVolume), -70);
    EXPECT_FLOAT_EQ(read(AudioCenter::kUiVolume), 0);
}

TEST_F(AudioCenterTest, ANameMissingFromTheCataloguePlaysNothing) {
    content.Write("data/Audio Blip.json",
                  R"({"type": "AudioData", "clips": ["audio:Tone Short 1"], "name": "Blip", "spatialBlend": 0})");
    content.Write("data/Audio Data Category.json",
                  R"({"type": "AudioDataCategory", "audioDataList": ["record:Audio Blip"]})");
    AudioCenter& center = Center();
    platform::LogCapture log;
    EXPECT_EQ(center.Play("Nothing Here"), nullptr);
    center.PlayQueued(platform::Vec2{1, 2}, "Nothing Here", 1);
    EXPECT_EQ(center.Play(nullptr), nullptr);
    EXPECT_TRUE(center.audioUnits.empty());
    EXPECT_TRUE(center.playQueue.empty());

    AudioUnit* unit = center.Play("Blip");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->AudioData()->name, "Blip");
    EXPECT_TRUE(unit->IsPlaying());
    EXPECT_EQ(unit->Position(), Vec3(0, 0, 0));
    center.PlayQueued(platform::Vec2{1, 2}, "Blip", 1);
    EXPECT_EQ(center.playQueue.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioCenterTest, EachGroupOfARecordPlaysIntoItsMixerGroup) {
    AudioCenter& center = Center();
    struct Case {
        MixerGroup group;
        const char* mixerGroup;
    };
    for (const Case c : {Case{MixerGroup::SoundFX, "SFX"}, Case{MixerGroup::Music, "Music"}, Case{MixerGroup::UI, "UI"},
                         Case{MixerGroup::Env, "Env"}, Case{MixerGroup::OverlayMusic, "Overlay Music"}}) {
        auto data = Data();
        data->mixerGroup = c.group;
        AudioUnit* unit = center.Play(data.get());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->audioSource->outputAudioMixerGroup(), c.mixerGroup);
        EXPECT_GE(mixer().FindGroup(c.mixerGroup), 1);
        unit->Stop();
    }
}

TEST_F(AudioCenterTest, AUnitFollowsItsTargetAndForgetsItWhenDone) {
    AudioCenter& center = Center();
    auto data = Data();
    auto& mover = world.CreateObject("Mover");
    AudioUnit* unit = center.Play(Vec3{0, 0, 0}, data.get(), 1);
    ASSERT_NE(unit, nullptr);
    unit->Target(&mover);
    mover.transform().position({3, 4, 5});
    Frames(1);
    EXPECT_EQ(unit->Position(), Vec3(3, 4, 5));
    Seconds(0.6f);
    EXPECT_EQ(unit->Target(), nullptr);
}

TEST_F(AudioCenterTest, ALateStopOfAFinishedUnitDoesNotQueueItTwice) {
    AudioCenter& center = Center();
    auto data = Data("Tone Short 1");
    AudioUnit* unit = center.Play(data.get());
    Seconds(0.4f);
    ASSERT_TRUE(unit->IsIdle());
    unit->Stop();
    unit->Stop();
    EXPECT_EQ(center.idleAudioUnits.size(), 1u);
    AudioUnit* a = center.Play(data.get());
    AudioUnit* b = center.Play(data.get());
    EXPECT_EQ(a, unit);
    EXPECT_NE(b, unit);
}

TEST_F(AudioCenterTest, WithoutRecyclingFinishedUnitsAreDestroyed) {
    AudioCenter& center = Center();
    center.enableRecycle = false;
    auto data = Data("Tone Short 1");
    platform::Ref<AudioUnit> unit(center.Play(data.get()));
    ASSERT_TRUE(unit);
    Seconds(0.4f);
    EXPECT_FALSE(unit);
    EXPECT_TRUE(center.idleAudioUnits.empty());
    EXPECT_NE(center.Play(data.get()), nullptr);
    EXPECT_EQ(center.audioUnits.size(), 2u);
}

TEST_F(AudioCenterTest, UnitNumbersAreForCallersToTag) {
    AudioCenter& center = Center();
    EXPECT_EQ(center.NextAudioID(), 1);
    EXPECT_EQ(center.NextAudioID(), 2);
    auto data = Data("Tone Long 1");
    AudioUnit* unit = center.Play(data.get());
    center.Play(data.get());
    EXPECT_EQ(unit->id, -1);  // playing assigns none
    EXPECT_EQ(center.GetAudioUnit(7), nullptr);
    unit->id = 7;
    EXPECT_EQ(center.GetAudioUnit(7), unit);
}

// A unit that cannot sound still goes back to the pool: stopped with a fade-out while its source
// never started (its clip is missing), or handed a source-less template. The next plays reuse it
// instead of making a new unit each time.
TEST_F(AudioCenterTest, AUnitThatNeverSoundedGoesBackToThePool) {
    struct Case {
        const char* name;
        bool loop;
        float fadeOut;
        bool sourceless;
    };
    const Case cases[] = {
        {"looping record with a fade-out, clip missing", true, 0.5f, false},
        {"one-shot record with a fade-out, clip missing", false, 0.5f, false},
        {"unit template without an audio source", false, 0.0f, true},
        {"unit template without an audio source, fade-out", true, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioCenter& center = Center();
        if (c.sourceless) {
            content.Write("templates/PF Silent Unit.json",
                          R"({"name": "Silent Unit", "components": [{"type": "AudioUnit"}]})");
            center.audioUnitPrefab.name = "PF Silent Unit";
        }
        auto data = Data(c.sourceless ? "Tone Short 1" : "No Such Clip");
        data->loop = c.loop;
        data->fade = {0.0f, c.fadeOut};
        const std::size_t before = center.audioUnits.size();
        for (int round = 0; round < 3; ++round) {
            AudioUnit* unit = center.Play(data.get());
            ASSERT_NE(unit, nullptr);
            EXPECT_FALSE(unit->IsPlaying());
            unit->Stop();
            Seconds(1.0f);
            EXPECT_TRUE(unit->IsIdle());
        }
        EXPECT_LE(center.audioUnits.size(), before + 1);
        EXPECT_EQ(center.idleAudioUnits.size(), center.audioUnits.size());
        world.Destroy(center.object());
        Frames(1);
    }
}

// A burst of one sound in one frame (a volley of the same shot) is mixed as one voice; the
// centre still hands out a unit per play and takes each back when it is done.
TEST_F(AudioCenterTest, ABurstOfOneSoundInAFrameIsMixedAsOneVoice) {
    AudioCenter& center = Center();
    auto shot = Data("Tone Short 1");
    auto other = Data("Tone 1");
    std::vector<AudioUnit*> units;
    for (int i = 0; i < 10; ++i) units.push_back(center.Play(Vec3{static_cast<float>(i), 0, 0}, shot.get(), 1));
    units.push_back(center.Play(other.get()));
    Frames(1);
    EXPECT_EQ(mixer().MixedVoices(), 2);
    EXPECT_EQ(center.audioUnits.size(), 11u);
    for (AudioUnit* unit : units) EXPECT_TRUE(unit->IsPlaying());
    Seconds(0.6f);
    EXPECT_EQ(center.idleAudioUnits.size(), 11u);
    EXPECT_EQ(mixer().MixedVoices(), 0);
}

// Many copies of a few sounds at different places in them: shots and ambience are mixed as their
// loudest few of each clip and of all, while every unit keeps playing; UI sounds and music are all
// mixed.
TEST_F(AudioCenterTest, ACrowdOfSoundsIsMixedAsItsLoudestFewExceptInTheUiAndMusic) {
    struct Case {
        MixerGroup group;
        int clips;
        int copies;  // of each clip
        int mixed;
    };
    constexpr int kPerClip = AudioCenter::kVoicesPerClip;
    constexpr int kClips = AudioCenter::kVoicesPerGroup / kPerClip + 1;  // more than a group may mix
    for (int i = 1; i <= kClips; ++i) Tone("Tone Crowd " + std::to_string(i), 3.0f);
    // Every case's records live to the end, as the content cache keeps the game's: the centre is
    // kept, and the units a case leaves idle still name their last record through the next case.
    std::vector<std::unique_ptr<AudioData>> kept;
    for (const Case c : {Case{MixerGroup::SoundFX, 1, kPerClip + 4, kPerClip},
                         Case{MixerGroup::Env, 1, kPerClip + 4, kPerClip}, Case{MixerGroup::UI, 1, kPerClip + 4, kPerClip + 4},
                         Case{MixerGroup::Music, 1, kPerClip + 4, kPerClip + 4},
                         Case{MixerGroup::SoundFX, kClips, kPerClip, AudioCenter::kVoicesPerGroup},
                         Case{MixerGroup::UI, kClips, kPerClip, kClips * kPerClip}}) {
        SCOPED_TRACE(static_cast<int>(c.group));
        SCOPED_TRACE(c.clips);
        AudioCenter& center = Center();
        std::vector<const AudioData*> records;
        for (int i = 1; i <= c.clips; ++i) {
            kept.push_back(Data("Tone Crowd " + std::to_string(i)));
            kept.back()->mixerGroup = c.group;
            records.push_back(kept.back().get());
        }
        std::vector<AudioUnit*> units;
        // One a frame, so no two are at one place in a clip and none is mixed with another; each
        // quieter than the last, so none over a limit is caught gliding out.
        for (int i = 0; i < c.clips * c.copies; ++i) {
            const float volume = 0.9f - 0.02f * static_cast<float>(i);
            units.push_back(center.Play(records[static_cast<std::size_t>(i % c.clips)], volume));
            Frames(1);
        }
        EXPECT_EQ(mixer().MixedVoices(), c.mixed);
        for (AudioUnit* unit : units) EXPECT_TRUE(unit->IsPlaying());
        for (AudioUnit* unit : units) unit->Stop();
        Seconds(0.5f);
        EXPECT_EQ(mixer().MixedVoices(), 0);
    }
}

// A steady stream of short sounds grows the pool to the peak of sounds at once and no further.
TEST_F(AudioCenterTest, TenThousandShortSoundsNeedNoMoreUnitsThanThePeakAtOnce) {
    AudioCenter& center = Center();
    std::vector<std::unique_ptr<AudioData>> records;
    for (const char* clip : {"Tone Short 1", "Tone 1"}) {
        records.push_back(Data(clip));
        records.back()->pitchVariant = 0.2f;
        records.back()->delay = {0.0f, 0.05f};
    }
    constexpr int kSounds = 10000;
    constexpr int kFrames = 3600;  // 60 s
    int played = 0;
    int peak = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Bursts and lulls: between none and five sounds a frame.
        const int due = std::min(kSounds, (frame + 1) * kSounds / kFrames) - played;
        const int now = std::min(kSounds - played, std::max(0, due) + (frame % 90 < 30 ? 2 : 0));
        for (int i = 0; i < now; ++i, ++played) {
            ASSERT_NE(center.Play(Vec3{static_cast<float>(i), 0, 0}, records[static_cast<std::size_t>(played % 2)].get(), 1), nullptr);
        }
        peak = std::max(peak, InUse(center));
        Frames(1);
    }
    Seconds(1.0f);
    EXPECT_EQ(played, kSounds);
    EXPECT_EQ(static_cast<int>(center.audioUnits.size()), peak);
    EXPECT_LT(peak, 100);
    EXPECT_EQ(InUse(center), 0);
}

}  // namespace
}  // namespace gyre::testing
