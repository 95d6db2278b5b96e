// The player's shots as they end: twelve machine-gun rounds a frame from the aircraft's height at
// the ground, at steep and shallow angles, each hitting within a few steps, leaving its hit
// effect and fading trail. The projectiles made anew for each shot and destroyed, or taken from
// the pool and given back as the firing path does (hit effects come from the pool either way);
// side by side, what a shot and its hit cost once warm: the frame, the allocations and the time
// spent making objects per shot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "combat/Bullet.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"

namespace {

constexpr int kShotsPerFrame = 12;
constexpr const char* kProjectile = "PF Bullet Machine Gun";

struct ShotContent {
    ShotContent() : previousRoot(platform::Assets::Root()) {
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Settings::Use(platform::Store::InMemory());
    }
    ~ShotContent() {
        platform::Settings::Reset();
        platform::Assets::Root(previousRoot);
    }
    std::string previousRoot;
};

// The shots of one frame: from 30 m up, at ground points on a ring, angles from 15 to 75 degrees.
void Shoot(platform::World& world, bool pooled, long frame) {
    for (int i = 0; i < kShotsPerFrame; ++i) {
        const float turn = static_cast<float>(frame * kShotsPerFrame + i) * 0.618f * 6.2831853f;
        const float elevation = 15.0f + 60.0f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
        const float reach = 30.0f / std::tan(elevation * 3.14159265f / 180.0f);
        const platform::Vec3 from{std::sin(turn) * reach, 30, std::cos(turn) * reach};
        const platform::Quat rotation = platform::LookRotation(glm::normalize(platform::Vec3{0, 0, 0} - from));
        if (pooled) {
            (void)platform::Pool::Of(world).Spawn(kProjectile, from, rotation);
        } else if (auto made = platform::Assets::Instantiate(world, kProjectile)) {
            made.value()->transform().position(from);
            made.value()->transform().rotation(rotation);
        }
    }
}

void BM_ShotsHittingTheGround(benchmark::State& state) {
    const bool pooled = state.range(0) != 0;
    ShotContent content;
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        platform::SceneObject& ground = world.CreateObject("Ground");
        ground.layer(platform::Layers::NameToLayer("Ground"));
        ground.transform().position({0, -0.5f, 0});
        ground.Add<platform::BoxCollider>().size({400, 1, 400});
        world.Service<platform::PhysicsWorld>();

        long frame = 0;
        for (; frame < 240; ++frame) {  // warm: the pools at the size the stream of shots needs
            Shoot(world, pooled, frame);
            world.Step(0);
        }
        std::vector<double> frames;
        frames.reserve(1 << 16);
        const std::uint64_t allocations = gyre::bench::AllocationCount();
        const double made = platform::Assets::InstantiationSeconds();
        std::size_t shots = 0;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            Shoot(world, pooled, frame++);
            world.Step(0);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            shots += kShotsPerFrame;
        }
        std::sort(frames.begin(), frames.end());
        const auto at = [&](double q) { return frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))]; };
        const double allocated = static_cast<double>(gyre::bench::AllocationCount() - allocations);
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["allocs/frame"] = allocated / static_cast<double>(frames.size());
        state.counters["allocs/shot"] = allocated / static_cast<double>(std::max<std::size_t>(1, shots));
        state.counters["instantiate_us/shot"] =
            (platform::Assets::InstantiationSeconds() - made) * 1e6 / static_cast<double>(std::max<std::size_t>(1, shots));
        state.counters["objects"] = static_cast<double>(world.ObjectCount());
    }
}
// 0: each shot made anew and destroyed; 1: from the pool and given back.
BENCHMARK(BM_ShotsHittingTheGround)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
