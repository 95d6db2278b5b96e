// A heavy frame: the render showcase with 3,000 extra boxes and 2,000 live particles, drawn at
// 1280 x 720 offscreen. Reports frames per second, draw calls and heap allocations per frame,
// with and without multisampling, side by side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "platform/app/Window.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace {

constexpr int kBoxes = 3000;
constexpr int kParticles = 2000;

// A scene that fails to build marks the run as skipped but does not return: the boxes and
// particles are still made, and the caller's timed loop then runs zero times.
void BuildHeavyShowcase(platform::World& world, benchmark::State& state) {
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    platform::Layers::Load(GYRE_SOURCE_DIR "/content");
    auto scene = platform::Assets::BuildScene(world, "SC Render Showcase");
    if (!scene) state.SkipWithError(scene.error().Message().c_str());
    const char* materials[] = {"Showcase Wall Cream", "Showcase Wall Peach", "Showcase Wall Sand", "Showcase Roof"};
    platform::SceneObject& city = world.CreateObject("Box City");
    for (int i = 0; i < kBoxes; ++i) {
        platform::SceneObject& box = world.CreateObject("Box", &city.transform());
        // A grid of 60 columns and 50 rows, 1.6 apart: x runs from -48 to 46.4 and z from 20 to
        // 98.4. Box 61, for example, is in column 1, row 1, at x -46.4 and z 21.6.
        const float x = static_cast<float>(i % 60) * 1.6f - 48;
        const float z = static_cast<float>(i / 60) * 1.6f + 20;
        // Position cycles every 7 boxes, height every 5 and material every 4. These share no
        // factor, so a combination returns only after 140 boxes.
        box.transform().position({x, 0.5f + static_cast<float>(i % 7) * 0.2f, z});
        box.transform().localScale({1, 1 + static_cast<float>(i % 5) * 0.6f, 1});
        box.Add<platform::MeshFilter>().primitive = platform::PrimitiveType::Box;
        platform::AssetRef<platform::Material> material;
        // Materials are referred to by name and taken in turn, 750 boxes for each of the four.
        material.name = materials[i % 4];
        box.Add<platform::MeshRenderer>().sharedMaterial(material);
    }
    platform::SceneObject& fountain = world.CreateObject("Fountain");
    fountain.transform().position({0, 1, 0});
    auto& particles = fountain.Add<platform::ParticleSystem>();
    // The cap equals the single burst emitted below, and a rate of zero adds nothing after it.
    particles.maxParticles = kParticles;
    particles.rateOverTime = 0;
    particles.startLifetime = {1e6f, 1e6f};  // they all stay: a steady 2,000
    particles.startSpeed = {0.2f, 0.6f};
    particles.shape = platform::ParticleShape::Sphere;
    particles.radius = 4;
    particles.startColorMin = {1, 0.6f, 0.2f, 0.8f};
    particles.Emit(kParticles);
}

void BM_RenderHeavyShowcase(benchmark::State& state) {
    std::string why;
    // Without a window there is nothing to draw into, so the run ends here with the reason before
    // any content is loaded.
    auto window = platform::Window::Open({"Gyre bench", 1280, 720, true, false}, why);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    // Declared after the window and outside the world's block, so the world is destroyed first,
    // then the graphics, then the window.
    auto graphics = std::make_unique<platform::Graphics>(static_cast<int>(state.range(0)));
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        BuildHeavyShowcase(world, state);
        // The world is handed a reference while the unique_ptr keeps ownership, so the system is
        // removed again before either of them goes.
        world.AddSystem(platform::FramePhase::Draw, *graphics);
        for (int i = 0; i < 30; ++i) world.Step(0);  // warm: buffers grown, meshes uploaded
        graphics->Finish();
        // Read after the warm frames and their Finish, so what those allocate is left out.
        const std::uint64_t before = gyre::bench::AllocationCount();
        for (auto _ : state) {
            world.Step(0);
            graphics->Finish();
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(gyre::bench::AllocationCount() - before) / frames;
        // kIsRate divides the frames by the measured time: 240 frames in 3 seconds show as 80.
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        // This and the next two figures are read once after the loop, not averaged over the
        // frames.
        state.counters["drawCalls"] = graphics->stats().drawCalls;
        state.counters["meshes"] = graphics->stats().instances;
        state.counters["particles"] = graphics->stats().particles;
        state.counters["cores"] = std::thread::hardware_concurrency();
        world.RemoveSystem(*graphics);
    }
}
// Argument: samples per pixel (1: hard edges; 4: the game's smoothed edges, costly on a software renderer).
BENCHMARK(BM_RenderHeavyShowcase)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same frame with no renderer: what the simulation side costs on its own.
void BM_HeavyShowcaseWithoutDrawing(benchmark::State& state) {
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60.0f);
    BuildHeavyShowcase(world, state);
    // The same 30 warm frames as the drawn benchmark, so the two allocation figures start from the
    // same point.
    for (int i = 0; i < 30; ++i) world.Step(0);
    const std::uint64_t before = gyre::bench::AllocationCount();
    for (auto _ : state) world.Step(0);
    state.counters["allocs/frame"] =
        static_cast<double>(gyre::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeavyShowcaseWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
