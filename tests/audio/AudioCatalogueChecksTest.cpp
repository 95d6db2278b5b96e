/*
 * Writes small sound catalogues as content files, loads them and checks the fault texts that come
 * back. One catalogue is sound and serves for the lists of required names, while the other breaks
 * several rules at once.
 */
#include "audio/AudioCatalogueChecks.h"

#include <gtest/gtest.h>

#include "AudioTest.h"
#include "platform/content/Assets.h"

namespace gyre::testing {
namespace {

using AudioCatalogueChecksTest = AudioTest;

// Looks for a fragment in any fault, so neither the order of the faults nor additional ones
// matter.
bool Mentions(const std::vector<std::string>& faults, const std::string& fragment) {
    for (const std::string& fault : faults) {
        if (fault.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST_F(AudioCatalogueChecksTest, EachFaultIsNamed) {
    const std::string markers = R"("clips": ["audio:Tone 1"], "name": )";
    content.Write("data/Audio Kill.json", R"({"type": "AudioData", "id": 0, )" + markers + R"("UI Kill Marker"})");
    content.Write("data/Audio Damage.json", R"({"type": "AudioData", "id": 1, )" + markers + R"("UI Damage Marker"})");
    content.Write("data/Audio Twin.json", R"({"type": "AudioData", "id": 5, )" + markers + R"("UI Kill Marker"})");
    content.Write("data/Audio Empty.json", R"({"type": "AudioData", "id": 3, "clips": [], "name": "Empty"})");
    content.Write("data/Good.json",
                  R"({"type": "AudioDataCategory", "audioDataList": ["record:Audio Kill", "record:Audio Damage"]})");
    // Damage has id 1 but stands at place 0, Twin repeats Kill's marker name, Empty has no clips,
    // and Kill stands at places 1 and 4. A repeat is reported at its later place.
    content.Write("data/Bad.json", R"({"type": "AudioDataCategory", "audioDataList":
        ["record:Audio Damage", "record:Audio Kill", "record:Audio Twin", "record:Audio Empty", "record:Audio Kill"]})");
    const auto load = [](const char* name) {
        // Gives null when the record is not a category, hence the ASSERT before the first use.
        return dynamic_cast<const AudioDataCategory*>(platform::Assets::LoadRecord(name));
    };
    ASSERT_NE(load("Good"), nullptr);
    EXPECT_TRUE(AudioCatalogueChecks::Check(*load("Good"), {"Audio Kill", "Audio Damage"}).empty());
    // The second list names records that must be present, the third sounds looked up by name.
    const auto missing = AudioCatalogueChecks::Check(*load("Good"), {"Audio Kill", "Audio Damage", "Audio Lost"},
                                                     {"Fire Laser"});
    EXPECT_TRUE(Mentions(missing, "\"Audio Lost\" is not in the catalogue"));
    EXPECT_TRUE(Mentions(missing, "no sound named \"Fire Laser\""));

    const auto faults = AudioCatalogueChecks::Check(*load("Bad"), {});
    EXPECT_TRUE(Mentions(faults, "audioDataList 0 (\"Audio Damage\"): id 1 is not its place 0"));
    EXPECT_TRUE(Mentions(faults, "audioDataList 2 (\"Audio Twin\"): the name \"UI Kill Marker\" is taken"));
    EXPECT_TRUE(Mentions(faults, "audioDataList 3 (\"Audio Empty\"): has no clips"));
    EXPECT_TRUE(Mentions(faults, "audioDataList 4 (\"Audio Kill\"): listed twice"));
}

}  // namespace
}  // namespace gyre::testing
