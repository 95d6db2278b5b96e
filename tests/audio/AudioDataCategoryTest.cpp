/*
 * Checks that a category record finds its audio records by name and by position, and that the
 * shipped catalogue is complete and sounds right. The first test writes a few small records into
 * its own content folder and queries them. The other two point the asset root at the shipped
 * content while they run: one plays clips through the mixer in turn and measures the rendered
 * samples, the other looks up fixed names.
 */
#include "audio/AudioDataCategory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AudioTest.h"
#include "audio/AudioCenter.h"
#include "platform/content/Assets.h"

namespace gyre::testing {
namespace {

using AudioDataCategoryTest = AudioTest;

// Three records share two names, so the dictionary holds 2 entries and the second Beta is found by
// index but not by name. Names are case-sensitive, and an unknown name or an index outside 0 to 2
// gives null.
TEST_F(AudioDataCategoryTest, RecordsByNameAndByPlace) {
    content.Write("data/Audio A.json", R"({"type": "AudioData", "clips": ["audio:Tone 1"], "name": "Alpha"})");
    content.Write("data/Audio B.json", R"({"type": "AudioData", "clips": ["audio:Tone Short 1"], "name": "Beta"})");
    content.Write("data/Audio B2.json", R"({"type": "AudioData", "clips": ["audio:Tone Long 1"], "name": "Beta"})");
    content.Write("data/Sounds.json",
                  R"({"type": "AudioDataCategory", "audioDataList": ["record:Audio A", "record:Audio B", "record:Audio B2"]})");
    const auto* category = dynamic_cast<const AudioDataCategory*>(platform::Assets::LoadRecord("Sounds"));
    ASSERT_NE(category, nullptr);
    const AudioDataCategory& c = *category;
    ASSERT_NE(c["Alpha"], nullptr);
    EXPECT_EQ(c["Alpha"]->clips[0].name, "Tone 1");
    EXPECT_EQ(c["Beta"]->clips[0].name, "Tone Short 1");  // the first of a shared name
    EXPECT_EQ(c["Gamma"], nullptr);
    EXPECT_EQ(c["alpha"], nullptr);
    EXPECT_EQ(c.audioDataDictionary().size(), 2u);
    EXPECT_EQ(c[0], c["Alpha"]);
    EXPECT_EQ(c[2]->clips[0].name, "Tone Long 1");
    EXPECT_EQ(c[-1], nullptr);
    EXPECT_EQ(c[3], nullptr);

    // The lookups above leave the clips unloaded.
    EXPECT_FALSE(c.isAudioClipsLoaded());
    c.Load();
    EXPECT_TRUE(c.isAudioClipsLoaded());
}

// The shipped catalogue, rendered record by record through a world's mixer as the centre would
// route it: each clip sounds, stays under full scale at its loudest draw, and lasts its length
// at the record's pitch. The renders are left in the build folder for listening.
class ShippedCatalogueTest : public TestWorld {
protected:
    // The old root is saved before the body replaces it; the destructor restores it for tests run
    // later in the same process.
    ShippedCatalogueTest() : previous_(platform::Assets::Root()) { platform::Assets::Root(GYRE_SOURCE_DIR "/content"); }
    ~ShippedCatalogueTest() override { platform::Assets::Root(previous_); }

private:
    std::string previous_;
};

TEST_F(ShippedCatalogueTest, EveryClipSoundsUnclippedForItsLength) {
    AudioCenter* center = AudioCenter::Instance();
    ASSERT_NE(center, nullptr);
    const AudioDataCategory* category = center->audioDataCategory.get();
    ASSERT_NE(category, nullptr);
    platform::AudioMixer& mixer = *center->audioMixer;
    mixer.DeviceAttached(true);  // this test renders, not the frame loop
    const std::filesystem::path out = GYRE_BINARY_DIR "/sound-catalogue";
    std::filesystem::create_directories(out);
    constexpr int kRate = platform::AudioMixer::kRate;

    int clips = 0;
    for (const auto& ref : category->audioDataList) {
        const AudioData* data = ref.get();
        ASSERT_NE(data, nullptr) << ref.name;
        const std::string* group = center->GroupFor(data->mixerGroup);
        ASSERT_NE(group, nullptr);
        const int groupIndex = mixer.FindGroup(*group);
        ASSERT_GE(groupIndex, 0) << data->name;
        for (std::size_t i = 0; i < data->clips.size(); ++i) {
            SCOPED_TRACE(data->name + " / " + data->clips[i].name);
            auto clip = platform::AudioClip::Load(data->clips[i].name);
            ASSERT_TRUE(clip) << clip.error().Message();
            platform::VoiceStart start;
            start.clip = clip.value();
            start.group = groupIndex;
            start.pitch = data->pitch;
            // Top of the volume range, capped at 1: 0.9 with a variant of 0.3 plays at 1.0, not
            // 1.2.
            start.left = start.right = std::min(1.0f, data->volume + data->volumeVariant);
            const platform::VoiceId voice = mixer.Play(start);
            // Pitch scales playback speed, so 0.5 s at pitch 1.25 lasts 0.4 s. The extra 0.25 s
            // lets the voice end inside the buffer and exposes a sound that runs over.
            const double expected = clip.value()->length() / data->pitch;
            const std::vector<float> sound = mixer.RenderToBuffer(expected + 0.25);
            EXPECT_FALSE(mixer.Status(voice).active);
            mixer.Reclaim();

            float peak = 0;
            double energy = 0;
            std::size_t last = 0;
            for (std::size_t s = 0; s < sound.size(); ++s) {
                const float a = std::abs(sound[s]);
                peak = std::max(peak, a);
                energy += static_cast<double>(a) * a;
                // Left and right samples alternate, so s / 2 is the frame and adding 1 makes it a
                // count: sample 9 lies in frame 4 and gives 5 frames.
                if (a > 1e-4f) last = s / 2 + 1;
            }
            // Divided by the samples expected, not those rendered, so the silent tail does not
            // lower the result.
            const double rms = std::sqrt(energy / (expected * kRate * 2));
            EXPECT_GT(peak, 0.1f);
            EXPECT_GT(rms, 0.005);
            EXPECT_LT(peak, 0.99f);
            const double heard = static_cast<double>(last) / kRate;
            EXPECT_LE(heard, expected + 2.0 / kRate);
            EXPECT_GE(heard, expected - 0.02);
            // The file is named after the record, so a second clip would overwrite the first.
            if (i == 0) {
                const auto rendered = platform::AudioClip::FromSamples(data->name, sound, 2, kRate);
                EXPECT_FALSE(rendered->Save((out / (data->name + ".wav")).string()).has_value());
            }
            ++clips;
        }
    }
    // Without this, an empty catalogue would pass, since the loop would check nothing.
    EXPECT_GT(clips, 100);
}

TEST_F(ShippedCatalogueTest, HoldsEverySoundTheGameAsksForAndOneMusicPerSceneKind) {
    const auto* category =
        dynamic_cast<const AudioDataCategory*>(platform::Assets::LoadRecord("Audio Data Category"));
    ASSERT_NE(category, nullptr);
    for (const char* name : {"UI Kill Marker", "UI Damage Marker", "UI Click", "Explosion Large", "Death Cry"}) {
        EXPECT_NE((*category)[name], nullptr) << name;
    }
    for (const char* name : {"Music Menu", "Music Level", "Music Boss", "Music Bonus"}) {
        const AudioData* music = (*category)[name];
        ASSERT_NE(music, nullptr) << name;
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->mixerGroup, MixerGroup::Music);
        EXPECT_EQ(music->spatialBlend, 0);
    }
}

}  // namespace
}  // namespace gyre::testing
