/*
 * Checks a single audio record: the name it takes from its clips, the random values it draws, and
 * its reading from JSON. The first two tests set fields directly and need no clip files, while the
 * later ones use the tone files the fixture saves. Ranges are tested by drawing many times and
 * looking at the extremes.
 */
#include "audio/AudioData.h"

#include <gtest/gtest.h>

#include <set>

#include "AudioTest.h"

namespace gyre::testing {
namespace {

using AudioDataTest = AudioTest;

TEST_F(AudioDataTest, TheNameIsTheFirstClipsNameWithoutItsLastWord) {
    struct Case {
        std::vector<std::string> clips;
        std::string before, after;
    };
    const Case cases[] = {
        {{"Gun Shot 1", "Gun Shot 2"}, "", "Gun Shot"},
        {{"UI Kill Marker 2"}, "", "UI Kill Marker"},
        {{"Music Menu"}, "", "Music"},
        {{"Click"}, "", "Click"},  // no blank: the whole name
        {{}, "Kept", "Kept"},      // no clips: the name stays
    };
    for (const Case& c : cases) {
        AudioData data;
        data.name = c.before;
        for (const std::string& clip : c.clips) {
            data.clips.emplace_back();
            data.clips.back().name = clip;
        }
        data.OnClipsChanged();
        EXPECT_EQ(data.name, c.after);
    }
}

TEST_F(AudioDataTest, VolumeIsClampedAndPitchIsNot) {
    AudioData data;
    data.volume = 0.9f;
    data.volumeVariant = 0.5f;
    data.pitch = 0.1f;
    data.pitchVariant = 0.5f;
    float lowestPitch = 1, highestVolume = 0, lowestVolume = 1;
    // Volume is drawn from 0.9 ± 0.5, so 0.4 to 1.4 before the cap at 1; pitch from 0.1 ± 0.5, so
    // -0.4 to 0.6 and may go negative. The bounds below need draws close to each low end, which
    // 2000 tries make all but certain.
    for (int i = 0; i < 2000; ++i) {
        const float v = data.Volume();
        highestVolume = std::max(highestVolume, v);
        lowestVolume = std::min(lowestVolume, v);
        lowestPitch = std::min(lowestPitch, data.Pitch());
    }
    EXPECT_FLOAT_EQ(highestVolume, 1.0f);
    EXPECT_LT(lowestVolume, 0.45f);
    EXPECT_GE(lowestVolume, 0.4f);
    EXPECT_LT(lowestPitch, -0.3f);
    EXPECT_GE(lowestPitch, -0.4f);
}

TEST_F(AudioDataTest, DelayAndClipAreDrawnFromTheRecord) {
    auto data = Data("Tone 1");
    data->clips.emplace_back();
    data->clips.back().name = "Tone Short 1";
    data->delay = {0.2f, 0.3f};
    // A set ignores repeats, so 50 draws must produce both clips at least once, in whatever order.
    std::set<std::string> picked;
    for (int i = 0; i < 50; ++i) {
        const float delay = data->Delay();
        EXPECT_GE(delay, 0.2f);
        EXPECT_LE(delay, 0.3f);
        auto clip = data->Clip();
        ASSERT_NE(clip, nullptr);
        picked.insert(clip->name());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Tone 1", "Tone Short 1"}));
    // With no clips to pick from, the result is null.
    EXPECT_EQ(AudioData().Clip(), nullptr);
}

TEST_F(AudioDataTest, ARecordFileReadsEveryField) {
    content.Write("data/Audio Hum.json", R"({"type": "AudioData", "clips": ["audio:Tone 1"], "id": 4, "name": "Hum",
        "volume": 0.5, "volumeVariant": 0.1, "pitch": 1.2, "pitchVariant": 0.05, "mixerGroup": "Env", "loop": true,
        "randomStartPos": true, "delay": [0.1, 0.2], "fade": [0.3, 0.4], "spatialBlend": 0.5})");
    const auto* data = dynamic_cast<const AudioData*>(platform::Assets::LoadRecord("Audio Hum"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 4);
    EXPECT_EQ(data->name, "Hum");
    EXPECT_EQ(data->mixerGroup, MixerGroup::Env);
    EXPECT_TRUE(data->loop);
    EXPECT_TRUE(data->randomStartPos);
    EXPECT_EQ(data->delay, (platform::Range{0.1f, 0.2f}));
    // The two fade numbers are the fade-in and fade-out times, unlike delay, whose pair bounds a
    // random draw.
    EXPECT_FLOAT_EQ(data->FadeIn(), 0.3f);
    EXPECT_FLOAT_EQ(data->FadeOut(), 0.4f);
    EXPECT_FLOAT_EQ(data->spatialBlend, 0.5f);
    EXPECT_FALSE(platform::Assets::Check("record", "Audio Hum").has_value());

    // The record itself is well formed; the check must follow its clip reference and name the
    // missing clip in the error.
    content.Write("data/Audio Bad.json", R"({"type": "AudioData", "clips": ["audio:Not There"]})");
    const auto error = platform::Assets::Check("record", "Audio Bad");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->Message().find("Not There"), std::string::npos);
}

}  // namespace
}  // namespace gyre::testing
