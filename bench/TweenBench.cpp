/*
 * Measures what one Advance call costs when none of its tweens ever finishes.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

namespace {

// One frame of 10,000 running float tweens, as many as a busy screen could ever hold.
void BM_TweenAdvance10000(benchmark::State& state) {
    platform::World world;
    platform::Tweens& tweens = platform::Tweens::Of(world);
    std::vector<float> values(10000, 0.0f);
    // Each tween keeps a reference to its element, so the vector has its full size beforehand and
    // must not grow while they run.
    for (float& value : values) {
        platform::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(platform::Ease::OutCubic)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (auto _ : state) {
        // Endless yoyo loops keep the load the same for each iteration.
        tweens.Advance(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenAdvance10000)->Unit(benchmark::kMicrosecond);

}  // namespace
