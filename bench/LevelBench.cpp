// A heavy level stepped headless at 1/60 s: 200 soldiers, 30 vehicles, 10 gun nests, 6 missile
// racks, 40 buildings of 60 pieces and 300 player projectiles in flight.
// Reports the median frame, allocations per frame, the share of the frame spent in physics and
// the process's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "combat/Bullet.h"
#include "enemies/EnemyBullet.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "effects/FXUtils.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"
#include "progress/PlayerManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Brackets the physics steps of a frame: one clock system runs before the physics world in the
// fixed-step phase, one after it.
struct PhysicsClock {
    struct Start : platform::FrameSystem {
        PhysicsClock* clock = nullptr;
        void Run(platform::World&, float) override { clock->began = Clock::now(); }
    };
    struct Stop : platform::FrameSystem {
        PhysicsClock* clock = nullptr;
        void Run(platform::World&, float) override { clock->spent += Clock::now() - clock->began; }
    };
    Clock::time_point began;
    Clock::duration spent{};
    Start start;
    Stop stop;
};

// Keeps the projectiles in flight: one that leaves the area comes back in on the far side.
struct KeepInFlight : platform::FrameSystem {
    std::vector<platform::Ref<platform::SceneObject>> projectiles;
    void Run(platform::World&, float) override {
        for (auto& ref : projectiles) {
            platform::SceneObject* p = ref.get();
            if (!p) continue;
            const platform::Vec3 at = p->transform().position();
            if (at.x * at.x + at.z * at.z > 120.0f * 120.0f) p->transform().position({-at.x * 0.95f, at.y, -at.z * 0.95f});
        }
    }
};

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

platform::SceneObject* Make(platform::World& world, const char* name, platform::Transform* parent, platform::Vec3 at,
                            float yaw = 0) {
    auto made = platform::Assets::Instantiate(world, name, parent);
    if (!made) return nullptr;
    made.value()->transform().position(at);
    made.value()->transform().rotation(platform::Euler(0, yaw, 0));
    return made.value();
}

// Points on rings around the centre, `count` of them from `inner` outwards.
platform::Vec3 Ring(int i, int count, float inner, float outer) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float radius = inner + (outer - inner) * std::fmod(t * 7.0f, 1.0f);
    const float angle = t * 6.2831853f * 13.0f;
    return {radius * std::sin(angle), 0, radius * std::cos(angle)};
}

void BuildLevel(platform::World& world, KeepInFlight& flight, int projectiles) {
    platform::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().position({0, 60, -90});
    cameraObject.transform().rotation(platform::LookRotation(platform::Vec3{0, -0.6f, 1}));
    auto& camera = cameraObject.Add<platform::Camera>();
    world.CreateObject("Camera Manager").Add<gyre::CameraManager>().main = &camera;
    world.CreateObject("Time Manager").Add<gyre::TimeManager>();
    Make(world, "PF Base Scene", nullptr, {0, 0, 0});

    platform::SceneObject& targets = world.CreateObject("Target Area");
    platform::SceneObject& debris = world.CreateObject("Debris Area");
    for (int i = 0; i < 200; ++i) Make(world, "PF Enemy Rifleman", &targets.transform(), Ring(i, 200, 10, 80), i * 37.0f);
    const char* vehicles[] = {"PF Truck", "PF Tank", "PF Jeep"};
    for (int i = 0; i < 30; ++i) Make(world, vehicles[i % 3], &targets.transform(), Ring(i, 30, 20, 85) * 1.03f, i * 53.0f);
    for (int i = 0; i < 10; ++i) Make(world, "PF Machine Gun Nest", &targets.transform(), Ring(i, 10, 25, 70) * 0.97f);
    for (int i = 0; i < 6; ++i) Make(world, "PF Missile Launcher 6", &targets.transform(), Ring(i, 6, 15, 60) * 1.05f);

    const char* buildings[] = {"PF Building Hall", "PF Building House", "PF Building Tower", "PF Building Shed"};
    const int layer = platform::Layers::NameToLayer("Building");
    for (int i = 0; i < 40; ++i) {
        platform::SceneObject* building = Make(world, buildings[i % 4], nullptr, Ring(i, 40, 30, 95) * 1.11f);
        if (!building) continue;
        // Topped up with loose blocks to 60 kinematic pieces.
        int pieces = 0;
        for (const platform::Transform* child : building->transform().children()) pieces += child->object().layer() == layer;
        for (int extra = 0; pieces < 60; ++extra, ++pieces) {
            platform::SceneObject& piece = world.CreateObject("Piece +" + std::to_string(extra), &building->transform());
            piece.layer(layer);
            piece.transform().localPosition({static_cast<float>(extra % 4) - 1.5f, 0.25f, static_cast<float>(extra / 4) - 2.0f});
            piece.Add<platform::Rigidbody>().isKinematic(true);
            piece.Add<platform::BoxCollider>().size({0.5f, 0.5f, 0.5f});
        }
    }

    platform::SceneObject& root = world.CreateObject("Game Manager");
    Make(world, "PF Patroller", &root.transform(), {0, 48, 50});
    auto& level = root.Add<gyre::GameManager>();
    level.targetArea = &targets;
    level.debrisArea = &debris;
    level.hoverHeight = 30;
    level.hoverRadius = 50;
    level.hoverSpeed = 0.12f;

    for (int i = 0; i < projectiles; ++i) {
        const float angle = static_cast<float>(i) * 2.399f;
        platform::SceneObject* p = Make(world, "PF Bullet Machine Gun", nullptr,
                                        {std::sin(angle) * 100, 45.0f + static_cast<float>(i % 15), std::cos(angle) * 100});
        if (!p) continue;
        // Flying across the level above the roofs, and kept in flight for the whole measurement.
        p->transform().rotation(platform::LookRotation(platform::Vec3{-std::sin(angle + 0.3f), 0, -std::cos(angle + 0.3f)}));
        if (auto* lifetime = p->Get<gyre::FXUtils>()) lifetime->enableAutoDestroy = false;
        flight.projectiles.emplace_back(p);
    }
}

void BM_HeavyLevelFrame(benchmark::State& state) {
    const std::string previousRoot = platform::Assets::Root();
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    platform::Layers::Load(GYRE_SOURCE_DIR "/content");
    platform::Settings::Use(platform::Store::InMemory());
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        PhysicsClock physics;
        physics.start.clock = physics.stop.clock = &physics;
        world.AddSystem(platform::FramePhase::FixedStep, physics.start);
        world.Service<platform::PhysicsWorld>();
        world.AddSystem(platform::FramePhase::FixedStep, physics.stop);
        KeepInFlight flight;
        world.AddSystem(platform::FramePhase::Input, flight);

        BuildLevel(world, flight, static_cast<int>(state.range(1)));
        world.Step(0);
        gyre::PlayerManager::currentHP(1e9f);  // the level runs on under fire
        const bool alerted = state.range(0) != 0;
        if (gyre::GameManager* level = gyre::GameManager::instance.get()) level->IsEnemyAlerted(alerted);
        for (int i = 0; i < 240; ++i) world.Step(0);  // warm: every rack empty, pools and buffers at size

        std::vector<double> frames;
        frames.reserve(1 << 16);
        physics.spent = {};
        Clock::duration total{};
        const std::uint64_t before = gyre::bench::AllocationCount();
        for (auto _ : state) {
            const auto begin = Clock::now();
            world.Step(0);
            const auto spent = Clock::now() - begin;
            total += spent;
            if (frames.size() < frames.capacity()) frames.push_back(std::chrono::duration<double, std::milli>(spent).count());
        }
        const std::uint64_t allocations = gyre::bench::AllocationCount() - before;
        std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
        state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
        state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.counters["physics_share"] = total.count() > 0 ? static_cast<double>(physics.spent.count()) / static_cast<double>(total.count()) : 0;
        state.counters["objects"] = static_cast<double>(world.ObjectCount());
        state.counters["colliders"] = static_cast<double>(world.Service<platform::PhysicsWorld>().ColliderCount());
        int enemyShots = 0;
        for (const platform::SceneObject* root : world.roots()) enemyShots += root->Get<gyre::EnemyBullet>() != nullptr;
        state.counters["enemy_shots"] = enemyShots;
        state.counters["in_flight"] = static_cast<double>(std::count_if(flight.projectiles.begin(), flight.projectiles.end(),
                                                                         [](const auto& p) { return p.get() != nullptr; }));
    }
    state.counters["peak_MiB"] = PeakMiB();
    platform::Settings::Reset();
    platform::Assets::Root(previousRoot);
}
// Alerted (0: enemies at their posts, idling, the missile racks firing as they always do; 1: every
// soldier and nest turned on the aircraft and firing) and player projectiles in flight. The heavy level
// is {0, 300}: 300 projectiles in flight. {1, 300} adds the return fire of all 216 shooters at once,
// some 650 enemy bullets more in the air; {0, 0} is the level with nothing flying.
BENCHMARK(BM_HeavyLevelFrame)->Args({0, 300})->Args({1, 300})->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
