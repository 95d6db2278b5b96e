#pragma once
// Test signals and measurements for the audio tests: tones, WAV bytes, frequency by zero
// crossings, peaks and first sounding frames of rendered stereo buffers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gyre::testing {

// Interleaved frames of a sine of `hz` at `rate`, the same in every channel.
inline std::vector<float> Sine(float hz, float seconds, int rate = platform::AudioClip::kRate, int channels = 1,
                               float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
            amplitude * static_cast<float>(std::sin(phase));
    }
    return out;
}

inline std::shared_ptr<const platform::AudioClip> SineClip(float hz, float seconds, int channels = 1) {
    const auto samples = Sine(hz, seconds, platform::AudioClip::kRate, channels);
    return platform::AudioClip::FromSamples("Sine", samples, channels, platform::AudioClip::kRate);
}

// A clip holding one value throughout: its first sounding frame is easy to find.
inline std::shared_ptr<const platform::AudioClip> ConstantClip(float value, float seconds) {
    const std::vector<float> samples(static_cast<std::size_t>(seconds * platform::AudioClip::kRate), value);
    return platform::AudioClip::FromSamples("Constant", samples, 1, platform::AudioClip::kRate);
}

// One channel (0 left, 1 right) of an interleaved stereo buffer, from frame `from` on.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, std::size_t from = 0,
                                  std::size_t count = SIZE_MAX) {
    std::vector<float> out;
    for (std::size_t i = from; i < stereo.size() / 2 && out.size() < count; ++i) out.push_back(stereo[i * 2 + static_cast<std::size_t>(channel)]);
    return out;
}

// The frequency of a steady tone, from how often it changes sign.
inline double ZeroCrossingHz(const std::vector<float>& samples, int rate = platform::AudioClip::kRate) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings / 2.0 * rate / static_cast<double>(samples.size());
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Index of the first frame of a channel that is not silent, or -1.
inline long FirstSounding(const std::vector<float>& stereo, int channel) {
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) {
        if (stereo[i * 2 + static_cast<std::size_t>(channel)] != 0.0f) return static_cast<long>(i);
    }
    return -1;
}

// A 16-bit PCM WAV file of interleaved samples.
inline std::string WavBytes(const std::vector<float>& samples, int channels, int rate) {
    std::string out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    out += "data";
    put(data, 4);
    for (float s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace gyre::testing
