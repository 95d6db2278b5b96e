// The mixer's cost: 64 voices playing at once (mono and stereo clips, off-unit pitches, looping,
// gains moved every block as positional sources do), rendered in device-sized blocks. The
// target is at most 5 % of one core: "core%" is the rendering thread's CPU time per second of sound,
// in percent.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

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

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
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
    const double cpuBefore = ThreadCpuSeconds();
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
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    state.counters["allocs/s"] = static_cast<double>(gyre::bench::AllocationCount() - before) /
                                 static_cast<double>(state.iterations());
    state.counters["voices"] = mixer.VoicesInUse();
    // CPU seconds per second of sound, as a percentage of one core.
    state.counters["core%"] = 100.0 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond);

// The same 64 voices as a steady level has them: positional sources circling a listener, the
// frame loop placing them and mixing each 1/60 s frame. It must allocate nothing once warm.
void BM_AudioFrame64Sources(benchmark::State& state) {
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60.0f);
    world.CreateObject("Main Camera").Add<platform::AudioListener>();
    const auto clip = Tone(440, 2.0f, 1);
    std::vector<platform::AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto& source = world.CreateObject("Speaker").Add<platform::AudioSource>();
        source.clip(clip);
        source.loop(true);
        source.spatialBlend(1);
        source.pitch(0.9f + 0.005f * static_cast<float>(i));
        source.Play();
        sources.push_back(&source);
    }
    for (int i = 0; i < 10; ++i) world.Step(0);
    const std::uint64_t before = gyre::bench::AllocationCount();
    float angle = 0;
    for (auto _ : state) {
        angle += 0.02f;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const float a = angle + static_cast<float>(i) * 0.1f;
            sources[i]->transform().position({10 * std::cos(a), 0, 10 * std::sin(a)});
        }
        world.Step(0);
    }
    state.counters["allocs/frame"] = static_cast<double>(gyre::bench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["voices"] = platform::AudioSystem::Of(world).mixer().VoicesInUse();
}
BENCHMARK(BM_AudioFrame64Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
