// Effects in a busy moment: 40 effects animating at once (spinning, scale and transparency
// curves on sprites and lights, emitters spraying). A frame of them should allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "effects/FXUtils.h"
#include "platform/scene/World.h"

namespace {

// Setup and warm-up run before the timed loop, so only whole world steps are measured.
void BM_FortyAnimatedEffects(benchmark::State& state) {
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60);
    for (int i = 0; i < 40; ++i) {
        auto& o = world.CreateObject("Effect");
        o.transform().position({static_cast<float>(i), 0, 0});
        auto& emitter = o.Add<platform::ParticleSystem>();
        // At 30 a second and lifetimes of at most 1, about 30 particles live at once, which stays
        // under the cap of 40.
        emitter.rateOverTime = 30;
        emitter.startLifetime = {0.5f, 1};
        emitter.maxParticles = 40;
        // Odd effects get a sprite and even ones a light, 20 of each.
        if (i % 2) {
            o.Add<platform::SpriteRenderer>();
        } else {
            o.Add<platform::Light>().type = platform::LightType::Point;
        }
        auto& fx = o.Add<gyre::FXUtils>();
        fx.particleSystems.emplace_back(&emitter);
        fx.enableRotation = true;
        fx.rotationSpeed = {0, 90, 30};
        fx.enableScaleCurve = true;
        fx.scaleCurve = platform::Curve::EaseInOut(0, 0.5f, 1, 1.5f);
        fx.enableAlphaCurve = true;
        fx.alphaCurve = platform::Curve::Linear(0, 1, 1, 0);
    }
    // 120 steps are two seconds, twice the longest particle lifetime, so storage that grows as the
    // emitters fill up does so before the count is taken.
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);
    const std::uint64_t before = gyre::bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    // The count covers the whole program and is averaged: 3 allocations over 600 frames would show
    // as 0.005, so even a rare one leaves the figure above zero.
    state.counters["allocs/frame"] =
        static_cast<double>(gyre::bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FortyAnimatedEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
