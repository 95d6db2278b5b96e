#include <gtest/gtest.h>

#include "AudioTest.h"
#include "enemies/EnemyWeapon.h"
#include "platform/content/Assets.h"

namespace gyre::testing {
namespace {

// A gun's shot sound is decoded when the level is read, not in the frame of the first shot: a clip
// file rewritten after the read is not what plays. A sound nothing names waits for its first play.
class PreloadedSoundTest : public AudioTest {
protected:
    PreloadedSoundTest() {
        content.Write("data/Audio Gun.json", R"({"type": "AudioData", "clips": ["audio:Tone 1"]})");
        content.Write("data/Audio Horn.json", R"({"type": "AudioData", "clips": ["audio:Tone Short 1"]})");
        content.Write("templates/PF Gun.json", R"({"name": "Gun", "components": [{"type": "EnemyWeapon", "audioFire": "record:Audio Gun"}]})");
        content.Write("templates/PF Horn.json", R"({"name": "Horn", "components": [{"type": "EnemyWeapon", "audioFire": "record:Audio Horn"}]})");
        content.Write("scenes/SC Range.json", R"({"name": "SC Range", "children": [{"template": "PF Gun", "name": "Gun"}]})");
    }

    float FireSoundLength(const char* templateName) {
        auto made = platform::Assets::Instantiate(world, templateName);
        EXPECT_TRUE(made.ok());
        const EnemyWeapon* weapon = made.ok() ? made.value()->Get<EnemyWeapon>() : nullptr;
        const auto clip = weapon && weapon->audioFire ? weapon->audioFire->Clip() : nullptr;
        EXPECT_NE(clip, nullptr);
        return clip ? clip->length() : 0;
    }
};

TEST_F(PreloadedSoundTest, TheSoundsALevelNamesAreDecodedWhenItIsRead) {
    ASSERT_FALSE(platform::Assets::Preload("SC Range"));
    ASSERT_FALSE(platform::Assets::PreloadTemplate("PF Horn"));
    // Every tone rewritten with another length behind the caches' back.
    Tone("Tone 1", 2.0f);
    Tone("Tone Short 1", 1.0f);
    Tone("Tone Long 1", 0.75f);
    EXPECT_FLOAT_EQ(FireSoundLength("PF Gun"), 0.5f) << "named by the scene's gun, through its record";
    EXPECT_FLOAT_EQ(FireSoundLength("PF Horn"), 0.25f) << "named by the preloaded template";
    auto unnamed = platform::AudioClip::Load("Tone Long 1");
    ASSERT_TRUE(unnamed.ok());
    EXPECT_FLOAT_EQ(unnamed.value()->length(), 0.75f) << "named by nothing: read at its first play";
}

}  // namespace
}  // namespace gyre::testing
