// The frame loop's own cost: dispatching many trivial updates, and making and removing templates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/scene/World.h"

namespace {

// Its update is a single increment, so the time measured over many of them is nearly all the
// loop's own. The template below uses the same component.
class Ticker : public platform::Component {
public:
    int ticks = 0;
    // The field name is the key that the template's JSON sets with "ticks": 1.
    void Reflect(platform::FieldVisitor& v) override { v.Field("ticks", ticks); }

protected:
    void Update() override { ++ticks; }
};

// Registration happens as a side effect of initialising this constant at program start. The string
// must match the "type" written in the template's JSON.
const auto registered = platform::ComponentType<Ticker>("Bench Ticker");

void BM_FrameDispatch(benchmark::State& state) {
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60.0f);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("ticker").Add<Ticker>();
    for (int i = 0; i < 10; ++i) world.Step(0);  // warm: starts done, vectors at their size
    // Taken after the warm steps, so creating the objects and starting them does not count towards
    // the per-frame figure.
    const std::uint64_t before = gyre::bench::AllocationCount();
    for (auto _ : state) world.Step(0);
    const std::uint64_t allocations = gyre::bench::AllocationCount() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A template of a root and 19 children, each with a component, in a content folder of its own.
class TwentyObjectTemplate {
public:
    TwentyObjectTemplate() {
        // The process id keeps two runs going at once from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() / ("gyre-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "templates");
        std::string children;
        for (int i = 0; i < 19; ++i) {
            // The comma goes before each child except the first, since JSON allows none after the
            // last.
            children += std::string(i ? "," : "") + R"({"name": "Part )" + std::to_string(i) +
                        R"(", "position": [1, 2, 3], "components": [{"type": "Bench Ticker", "ticks": 1}]})";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the root points at its folder. Instantiate asks for the file's name,
        // "PF Twenty", not for the "Twenty" inside it.
        std::ofstream(folder_ / "templates/PF Twenty.json")
            << R"({"name": "Twenty", "components": [{"type": "Bench Ticker"}], "children": [)" << children << "]}";
        previous_ = platform::Assets::Root();
        platform::Assets::Root(folder_.string());
    }
    // The root is switched back first, so it does not point at a deleted folder.
    ~TwentyObjectTemplate() {
        platform::Assets::Root(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    std::string previous_;
};

// The template is declared before the world and so outlives it. One iteration makes and removes
// 1,000 copies of 20 objects, 20,000 in all.
void BM_InstantiateThenDestroyTemplate(benchmark::State& state) {
    TwentyObjectTemplate content;
    platform::World world;
    world.time().fixedFrameSeconds(1.0f / 60.0f);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto made = platform::Assets::Instantiate(world, "PF Twenty");
            if (!made) state.SkipWithError(made.error().Message().c_str());
            world.Destroy(*made.value());
        }
        world.Step(0);  // the thousand go at the end of the frame
    }
    // Read after the last Step, so copies that were not removed would show up here.
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_InstantiateThenDestroyTemplate)->Unit(benchmark::kMillisecond);

// Shipped templates games make every frame: bullets and muzzle flashes. Counts the heap
// allocations of Instantiate alone, not of the destroy that follows.
void BM_InstantiateShipped(benchmark::State& state, const char* templateName) {
    const std::string previousRoot = platform::Assets::Root();
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    platform::Layers::Load(GYRE_SOURCE_DIR "/content");
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        constexpr int kPerFrame = 100;
        std::vector<platform::SceneObject*> made;
        // Room for a whole frame up front; clear() keeps the capacity, so the timed loop never
        // regrows the vector.
        made.reserve(kPerFrame);
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            for (int i = 0; i < kPerFrame; ++i) {
                // The counter is read tightly around each call, so neither the push_back nor the
                // destroys and Step below are included.
                const std::uint64_t before = gyre::bench::AllocationCount();
                auto object = platform::Assets::Instantiate(world, templateName);
                allocations += gyre::bench::AllocationCount() - before;
                if (!object) {
                    state.SkipWithError(object.error().Message().c_str());
                    // Leaves the inner loop only: objects already made this frame are still
                    // destroyed below.
                    break;
                }
                made.push_back(object.value());
            }
            for (platform::SceneObject* object : made) world.Destroy(*object);
            // The pointers must not be used after the Step that removes their objects.
            made.clear();
            world.Step(0);
        }
        const double instances = static_cast<double>(state.iterations()) * kPerFrame;
        state.counters["allocs/instance"] = static_cast<double>(allocations) / instances;
        // Rate and invert together give seconds per instance: 5,000 instances in 0.01 s show as 2
        // microseconds. Unlike the allocation figure, this time includes destroying them and the
        // Step.
        state.counters["time/instance"] = benchmark::Counter(instances, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    platform::Assets::Root(previousRoot);
}
BENCHMARK_CAPTURE(BM_InstantiateShipped, EnemyBullet, "PF Enemy Bullet")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateShipped, MuzzleFlash, "PF FX Muzzle Flash")->Unit(benchmark::kMicrosecond);

}  // namespace
