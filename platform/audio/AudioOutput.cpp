/*
 * Opens an SDL audio device that pulls sound from the mixer through a callback. Start and Stop
 * pass the job of rendering between the frame loop and the device by the mixer's DeviceAttached
 * flag, raised before the device runs and lowered after it has closed. A nonzero device_ means a
 * device is open, so a repeated Start or Stop does nothing.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {

AudioOutput::AudioOutput(AudioMixer& mixer) : mixer_(mixer) {}

AudioOutput::~AudioOutput() { Stop(); }

void AudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<AudioOutput*>(self);
    // SDL counts bytes over both channels: a stereo float frame takes 8, so 8192 bytes are 1024
    // frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    output.mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

bool AudioOutput::Start() {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound output (") + SDL_GetError() + "); mixing without a device");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the card takes, so the mixer always sees its own format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        Log::Warning(std::string("audio: no sound output (") + SDL_GetError() + "); mixing without a device");
        // SDL counts subsystem starts, so the one that succeeded above must be paired with a quit
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens a device paused, so the callback cannot run before the unpause that follows this.
    mixer_.DeviceAttached(true);
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("audio: output through " + driver_ + " at " + std::to_string(AudioMixer::kRate) + " Hz");
    return true;
}

void AudioOutput::Stop() {
    if (device_ == 0) return;
    // Closing waits for the device's thread, so the frame loop may render again afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    driver_.clear();
    mixer_.DeviceAttached(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
