/*
 * Checks how the mixer's JSON becomes a flat list of groups, which mistakes in it are refused, and
 * that the project's own mixer offers the parameters the game sets. Parse works on text alone, so
 * most cases need no file; Load reads from a content folder and falls back to a single group when
 * there is no mixer there.
 */
#include "platform/audio/AudioMixerSettings.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "platform/audio/AudioMixer.h"

namespace gyre::testing {
namespace {

using platform::AudioMixerSettings;

TEST(AudioMixerSettings, ReadsTheGroupTreeParentsFirst) {
    const auto parsed = AudioMixerSettings::Parse(R"({"master": {"name": "Master", "volume": -3, "children": [
        {"name": "SFX", "exposed": "Sound FX Volume", "children": [{"name": "Weapons", "volume": -6}]},
        {"name": "Music"}]}})");
    ASSERT_TRUE(parsed) << parsed.error().Message();
    const auto& groups = parsed.value().groups;
    // The tree is listed depth first, so Weapons, a child of SFX, comes before Music. A parent is
    // an index into the same list and is smaller than its child's own index; the root has -1.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].name, "Master");
    EXPECT_EQ(groups[0].parent, -1);
    EXPECT_EQ(groups[0].volume, -3);
    EXPECT_EQ(groups[1].name, "SFX");
    EXPECT_EQ(groups[1].parent, 0);
    EXPECT_EQ(groups[1].exposed, "Sound FX Volume");
    EXPECT_EQ(groups[2].name, "Weapons");
    EXPECT_EQ(groups[2].parent, 1);
    // Volumes are kept as written for each group: Weapons has -6, not -9 with the master's -3
    // added.
    EXPECT_EQ(groups[2].volume, -6);
    EXPECT_EQ(groups[3].name, "Music");
    EXPECT_EQ(groups[3].parent, 0);
    EXPECT_EQ(groups[3].exposed, "");
}

// The path leads to the offending value inside the JSON and is empty when the text does not parse
// at all. The reason is matched as a part of the message.
struct BadCase {
    const char* text;
    const char* path;
    const char* reason;
};

class BadMixer : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMixer, IsRefusedWithWhereAndWhy) {
    const auto parsed = AudioMixerSettings::Parse(GetParam().text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().file, "settings/mixer.json");
    EXPECT_EQ(parsed.error().path, GetParam().path);
    EXPECT_NE(parsed.error().reason.find(GetParam().reason), std::string::npos) << parsed.error().Message();
}

// A repeated group name or exposed parameter is reported at its second use, hence children/1. A
// missing key is reported at the place where it should have been, as with /master/name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMixer,
    ::testing::Values(
        BadCase{"{", "", "not valid JSON"}, BadCase{R"({"groups": {}})", "/master", "root group"},
        BadCase{R"({"master": {"volume": 0}})", "/master/name", "name"},
        BadCase{R"({"master": {"name": "M", "volume": "loud"}})", "/master/volume", "number"},
        BadCase{R"({"master": {"name": "M", "colour": 1}})", "/master/colour", "unknown key"},
        BadCase{R"({"master": {"name": "M", "children": {"name": "A"}}})", "/master/children", "list"},
        BadCase{R"({"master": {"name": "M", "children": [{"name": "A"}, {"name": "A"}]}})",
                "/master/children/1/name", "a second group named \"A\""},
        BadCase{R"({"master": {"name": "M", "children": [{"name": "A", "exposed": "V"}, {"name": "B", "exposed": "V"}]}})",
                "/master/children/1/exposed", "exposed twice"}));

TEST(AudioMixerSettings, AContentFolderWithoutAMixerGetsALoneMaster) {
    ContentFolder content;
    const auto loaded = AudioMixerSettings::Load(content.root());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded.value().groups.size(), 1u);
    EXPECT_EQ(loaded.value().groups[0].name, "Master");
}

// The audio centre sets these five by name.
TEST(AudioMixerSettings, TheProjectMixerExposesTheAudioCentresParameters) {
    const auto loaded = AudioMixerSettings::Load(GYRE_SOURCE_DIR "/content");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    // A real mixer is built from the settings, so this fails if a parameter is renamed or dropped
    // in the project's file.
    platform::AudioMixer mixer(loaded.value());
    for (const char* name : {"Music Volume", "Overlay Music Volume", "Sound FX Volume", "UI Volume", "Env Volume"}) {
        EXPECT_TRUE(mixer.SetFloat(name, -35)) << name;
    }
}

}  // namespace
}  // namespace gyre::testing
