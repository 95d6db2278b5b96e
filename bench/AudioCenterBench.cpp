// The audio centre in a steady level: three short sounds started every frame (shots, hits,
// clicks) through the pooled units, mixed without a device. Once the pool has grown to the peak of
// sounds at once, a frame should make no new units and allocate nothing: "allocs/frame" and
// "units" show it; the time is one whole frame of the world (mixing included).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "audio/AudioCenter.h"
#include "platform/content/Assets.h"
#include "platform/scene/World.h"

namespace {

void BM_AudioCenterSteadyFrame(benchmark::State& state) {
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60);
    gyre::AudioCenter* center = gyre::AudioCenter::Instance();
    if (!center) {
        state.SkipWithError("no audio centre");
        return;
    }
    const gyre::AudioDataCategory& sounds = *center->audioDataCategory.get();
    const gyre::AudioData* played[] = {sounds["Gun Shot"], sounds["Bullet Hit Metal"], sounds["UI Click"]};
    const auto frame = [&](int n) {
        for (int i = 0; i < 3; ++i) {
            center->Play(platform::Vec3{static_cast<float>(n % 20), 0, static_cast<float>(i)}, played[i], 1);
        }
        world.Step(1.0 / 60);
    };
    int n = 0;
    for (; n < 1800; ++n) frame(n);  // thirty seconds: the pool grows to its peak
    const std::size_t units = center->audioUnits.size();
    const std::uint64_t before = gyre::bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame(n++);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gyre::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["units"] = static_cast<double>(center->audioUnits.size());
    state.counters["new units"] = static_cast<double>(center->audioUnits.size() - units);
}
BENCHMARK(BM_AudioCenterSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
