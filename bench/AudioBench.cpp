// The mixer's cost: 64 voices playing at once (mono and stereo clips, off-unit pitches, looping,
// gains moved every block as positional sources do), rendered in device-sized blocks. The
// target is at most 5 % of one core: "core%" is the CPU time per second of sound, in percent.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioMixer.h"

namespace {

std::shared_ptr<const platform::AudioClip> Tone(float hz, float seconds, int channels) {
    const int rate = platform::AudioClip::kRate;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
    return platform::AudioClip::FromSamples("Tone", samples, channels, rate);
}

platform::AudioMixerSettings GameMixer() {
    return platform::AudioMixerSettings::Parse(R"({"master": {"name": "Master", "children": [
        {"name": "Music", "exposed": "Music Volume"}, {"name": "Overlay Music", "exposed": "Overlay Music Volume"},
        {"name": "SFX", "exposed": "Sound FX Volume"}, {"name": "UI", "exposed": "UI Volume"},
        {"name": "Env", "exposed": "Env Volume"}]}})")
        .value();
}

void BM_Mix64Voices(benchmark::State& state) {
    constexpr int kVoices = 64;
    constexpr int kBlock = 1024;
    platform::AudioMixer mixer(GameMixer());
    const auto mono = Tone(330, 3.0f, 1);
    const auto stereo = Tone(550, 2.0f, 2);
    std::vector<platform::VoiceId> voices;
    for (int i = 0; i < kVoices; ++i) {
        platform::VoiceStart start;
        start.clip = i % 2 ? stereo : mono;
        start.group = 1 + i % 5;
        start.loop = true;
        start.pitch = 0.8f + 0.013f * static_cast<float>(i);
        start.startFrame = i * 997;
        voices.push_back(mixer.Play(start));
    }
    std::vector<float> block(kBlock * platform::AudioMixer::kChannels);
    mixer.Render(block.data(), kBlock);  // warm: every voice taken in
    const std::uint64_t before = gyre::bench::AllocationCount();
    int tick = 0;
    for (auto _ : state) {
        // One second of sound.
        for (int done = 0; done < platform::AudioMixer::kRate; done += kBlock) {
            ++tick;
            for (int i = 0; i < kVoices; ++i) {
                const float pan = 0.5f + 0.5f * std::sin(0.01f * static_cast<float>(tick + i));
                mixer.Gains(voices[static_cast<std::size_t>(i)], 1 - pan, pan);
            }
            mixer.Render(block.data(), std::min(kBlock, platform::AudioMixer::kRate - done));
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.counters["allocs/s"] = static_cast<double>(gyre::bench::AllocationCount() - before) /
                                 static_cast<double>(state.iterations());
    state.counters["voices"] = mixer.VoicesInUse();
    // CPU seconds per second of sound, as a percentage of one core.
    state.counters["core%"] = benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond);

}  // namespace
