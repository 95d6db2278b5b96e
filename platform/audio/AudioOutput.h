#pragma once
// The sound card: an SDL2 output device whose thread renders the mixer. While it runs the frame
// loop leaves rendering to it; without one (headless runs, machines with no sound card) the
// frame loop renders instead and everything else behaves the same.
//
//   platform::AudioOutput output(platform::AudioSystem::Of(world).mixer());
//   if (!platform::RunMode::IsHeadless()) output.Start();
#include <cstdint>
#include <string>

namespace platform {

class AudioMixer;

class AudioOutput {
public:
    static constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz

    explicit AudioOutput(AudioMixer& mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output device and starts it; false, with a warning in the log, when
    // there is none (the mixer then goes on from the frame loop).
    bool Start();
    void Stop();
    bool IsRunning() const { return device_ != 0; }
    // The driver SDL chose ("pulseaudio", "alsa", "disk"...), empty when stopped.
    const std::string& driver() const { return driver_; }

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    std::string driver_;
};

}  // namespace platform
