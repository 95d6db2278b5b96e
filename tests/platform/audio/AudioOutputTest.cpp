#include "platform/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <unistd.h>

#include "Signal.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's disk driver plays in real time into a file: a device without a sound card.
TEST(AudioOutput, ADeviceRendersTheMixerOnItsOwnThreadInRealTime) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("gyre-audio-" + std::to_string(::getpid()) + ".raw")).string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv path("SDL_DISKAUDIOFILE", file);
    platform::AudioMixer mixer;
    platform::AudioOutput output(mixer);
    ASSERT_TRUE(output.Start());
    EXPECT_TRUE(output.IsRunning());
    EXPECT_EQ(output.driver(), "disk");
    EXPECT_TRUE(mixer.DeviceAttached());

    platform::VoiceStart start;
    start.clip = ConstantClip(0.5f, 0.1f);
    const auto began = std::chrono::steady_clock::now();
    const auto voice = mixer.Play(start);
    while (mixer.Status(voice).active && std::chrono::steady_clock::now() - began < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(mixer.Status(voice).active);
    EXPECT_GT(took, 0.05);  // real time, not as fast as it can
    output.Stop();
    EXPECT_FALSE(output.IsRunning());
    EXPECT_FALSE(mixer.DeviceAttached());

    // The file holds the device's float frames: the clip's 4800 frames at 0.5 in both channels.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(std::filesystem::file_size(file) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::filesystem::remove(file);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 0.5f), 2 * 4800);
}

TEST(AudioOutput, WithoutADeviceItSaysSoAndTheMixerStaysWithTheFrameLoop) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::AudioMixer mixer;
    platform::AudioOutput output(mixer);
    platform::LogCapture log;
    EXPECT_FALSE(output.Start());
    EXPECT_FALSE(output.IsRunning());
    EXPECT_FALSE(mixer.DeviceAttached());
    EXPECT_TRUE(log.Contains("mixing without a device"));
    output.Stop();  // harmless
}

}  // namespace
}  // namespace gyre::testing
