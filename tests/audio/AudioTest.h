#pragma once
// A world over a content folder of its own: the shipped audio centre, unit template and mixer,
// plus tone clips of known lengths ("Tone Short 1" 0.25 s, "Tone 1" 0.5 s, "Tone Long 1" 2 s).
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "audio/AudioCenter.h"
#include "audio/AudioData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace gyre::testing {

inline std::string ShippedFile(const std::string& relative) {
    std::ifstream in(std::string(GYRE_SOURCE_DIR "/content/") + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AudioTest : public TestWorld {
protected:
    AudioTest() {
        for (const char* file : {"templates/SYS Audio Center.json", "templates/PF Audio Unit.json",
                                 "settings/mixer.json"}) {
            content.Write(file, ShippedFile(file));
        }
        content.Write("data/Audio Data Category.json", R"({"type": "AudioDataCategory", "audioDataList": []})");
        Tone("Tone Short 1", 0.25f);
        Tone("Tone 1", 0.5f);
        Tone("Tone Long 1", 2.0f);
    }

    // A steady tone of `seconds` saved as content/audio/NAME.wav.
    void Tone(const std::string& name, float seconds) {
        std::filesystem::create_directories(content.root() + "/audio");
        std::vector<float> samples(static_cast<std::size_t>(seconds * platform::AudioClip::kRate));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.4f : -0.4f;
        const auto clip = platform::AudioClip::FromSamples(name, samples, 1, platform::AudioClip::kRate);
        ASSERT_FALSE(clip->Save(content.root() + "/audio/" + name + ".wav").has_value());
    }

    // A record over one clip; tests adjust its fields.
    std::unique_ptr<AudioData> Data(const std::string& clip = "Tone 1") {
        auto data = std::make_unique<AudioData>();
        data->clips.resize(1);
        data->clips[0].name = clip;
        data->OnClipsChanged();
        return data;
    }

    AudioCenter& Center() {
        AudioCenter* center = AudioCenter::Instance();
        EXPECT_NE(center, nullptr);
        return *center;
    }
    platform::AudioMixer& mixer() { return platform::AudioSystem::Of(world).mixer(); }

    ContentFolder content;
};

}  // namespace gyre::testing
