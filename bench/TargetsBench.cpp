// The target area of a heavy level from the shipped templates: 200 riflemen, 10 gun nests, 30
// vehicles and 40 buildings of 32 to 50 pieces, stepped at 1/60 s. At rest (before the first shot)
// a frame should allocate nothing; alerted, the soldiers turn, take their poses and fire, and the
// bullets they make are the only allocations. Physics' share is measured beside the whole frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"

namespace {

// Brackets the physics step: one before it in the fixed-step phase, one after.
struct Stopwatch : platform::FrameSystem {
    Stopwatch(std::chrono::steady_clock::time_point* s, double* t, bool end) : started(s), total(t), stops(end) {}
    std::chrono::steady_clock::time_point* started;
    double* total;
    bool stops;
    void Run(platform::World&, float) override {
        const auto now = std::chrono::steady_clock::now();
        // The pair shares one start time and one total, so each stop adds the time since the
        // latest start, and several fixed steps in a frame add up.
        if (stops) {
            *total += std::chrono::duration<double>(now - *started).count();
        } else {
            *started = now;
        }
    }
};

// Both stopwatches hold the addresses of started and physicsSeconds, so an instance must stay
// where it was built. The world is declared after them and therefore goes first at destruction,
// while the systems it was given still exist.
struct TargetArea {
    TargetArea() {
        // The bracket rests on registration order: start is added before the PhysicsWorld service
        // is first asked for, and stop after it.
        world.AddSystem(platform::FramePhase::FixedStep, start);
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Settings::Use(platform::Store::InMemory());
        world.time().fixedFrameSeconds(1.0f / 60);
        {
            // Fields and references between the objects are filled in within the hold, before the
            // three Awaken calls.
            platform::World::LifecycleHold hold(world);
            platform::SceneObject& root = world.CreateObject("Level");
            level = &root.Add<gyre::GameManager>();
            platform::SceneObject& aircraft = world.CreateObject("Patroller", &root.transform());
            aircraft.layer(platform::Layers::NameToLayer("Patroller"));
            aircraft.Add<gyre::Patroller>().startHeight = 30;
            aircraft.Add<platform::Rigidbody>().isKinematic(true);
            aircraft.Add<platform::SphereCollider>().radius(1.5f);
            area = &world.CreateObject("Target Area");
            level->targetArea = area;
            level->debrisArea = &world.CreateObject("Debris Area");
            level->hoverRadius = 70;
            level->hoverHeight = 30;
            level->hoverSpeed = 0.15f;
            world.Awaken(root);
            world.Awaken(*area);
            world.Awaken(*level->debrisArea);
        }
        world.Service<platform::PhysicsWorld>();
        world.AddSystem(platform::FramePhase::FixedStep, stop);
        auto place = [&](const char* name, int index, float x, float z) {
            auto made = platform::Assets::Instantiate(world, name, &area->transform());
            made.value()->name(std::string(made.value()->name()) + " " + std::to_string(index));
            made.value()->transform().position({x, 0, z});
        };
        // 20 columns 4 apart and 10 rows 3 apart: i = 199 is column 19, row 9, at x = 36, z = -3.
        for (int i = 0; i < 200; ++i) place("PF Enemy Rifleman", i, -40.0f + (i % 20) * 4, -30.0f + (i / 20) * 3);
        for (int i = 0; i < 10; ++i) place("PF Machine Gun Nest", i, -45.0f + i * 10, 5);
        const char* vehicles[] = {"PF Truck", "PF Tank", "PF Jeep"};
        // The kind follows i % 3 and the row i / 10, so the last one, i = 29, is a jeep at x = 45,
        // z = 28.
        for (int i = 0; i < 30; ++i) place(vehicles[i % 3], i, -45.0f + (i % 10) * 10, 12.0f + (i / 10) * 8);
        const char* buildings[] = {"PF Building House", "PF Building Tower", "PF Building Shed", "PF Building Hall"};
        // Unlike the targets above, buildings get no parent, so they stand outside the target area
        // object. The last one, i = 39, is a hall at x = 57, z = 76.
        for (int i = 0; i < 40; ++i) {
            auto made = platform::Assets::Instantiate(world, buildings[i % 4]);
            made.value()->transform().position({-60.0f + (i % 10) * 13, 0, 40.0f + (i / 10) * 12});
        }
        // Two simulated seconds to settle, before anything is measured.
        for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);
    }
    // Settings::Use is static and outlasts the scene, so it is undone here for the next one; this
    // body runs before the world is destroyed.
    ~TargetArea() { platform::Settings::Reset(); }

    std::chrono::steady_clock::time_point started;
    double physicsSeconds = 0;
    Stopwatch start{&started, &physicsSeconds, false};
    Stopwatch stop{&started, &physicsSeconds, true};
    platform::World world;
    gyre::GameManager* level = nullptr;
    platform::SceneObject* area = nullptr;
};

// Builds a fresh scene per call, outside the timed loop, so neither benchmark inherits the other's
// state.
void Run(benchmark::State& state, bool alerted) {
    TargetArea scene;
    if (alerted) {
        scene.level->IsEnemyAlerted(true);
        for (int i = 0; i < 120; ++i) scene.world.Step(1.0 / 60);
    }
    // Taken after the set-up, so that building the scene and the alert's first two seconds do not
    // count.
    const std::uint64_t before = gyre::bench::AllocationCount();
    std::int64_t frames = 0;
    double frameSeconds = 0;
    // The stopwatches also ran during the set-up steps; without this the share would hold physics
    // time that frameSeconds lacks.
    scene.physicsSeconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        scene.world.Step(1.0 / 60);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++frames;
    }
    // An average, so rare allocations show as fractions: 30 over 120 frames gives 0.25.
    state.counters["allocs/frame"] =
        static_cast<double>(gyre::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["physicsShare"] = scene.physicsSeconds / frameSeconds;
}

void BM_TargetAreaAtRest(benchmark::State& state) { Run(state, false); }
void BM_TargetAreaAlerted(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TargetAreaAtRest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TargetAreaAlerted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
