#pragma once
// The level benches' frame clocks: physics steps, audio mixing, instantiation and the harness's
// own share of each frame; the frame-time distribution; and, for the slow frames, where their
// time went and whether they come at a rhythm or from the machine (another process taking the
// core shows as wall time well above the thread's own CPU time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace gyre::bench {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Brackets the systems added between its two halves: the physics steps of a frame in the
// fixed-step phase (each a run), the audio mixing at the end of the frame.
struct SystemClock {
    struct Start : platform::FrameSystem {
        SystemClock* clock = nullptr;
        void Run(platform::World&, float) override { clock->began = Clock::now(); }
    };
    struct Stop : platform::FrameSystem {
        SystemClock* clock = nullptr;
        void Run(platform::World&, float) override {
            clock->spent += Clock::now() - clock->began;
            ++clock->runs;
        }
    };
    SystemClock() { start.clock = stop.clock = this; }
    Clock::time_point began;
    Clock::duration spent{};
    int runs = 0;
    Start start;
    Stop stop;
};

// What the harness itself spends inside a frame (the played level's top-up): its time stays in
// the frame, its allocations are counted apart from the game's.
struct HarnessShare {
    Clock::duration spent{};
    double made = 0;  // seconds of instantiation within it
    std::uint64_t allocations = 0;
};

// The thread's own CPU time, page faults and the times the system took the core away.
struct ThreadUse {
    double cpuMs = 0;
    long faults = 0;
    long preempted = 0;
    static ThreadUse Now() {
        ThreadUse use;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        use.cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6;
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        use.faults = usage.ru_minflt + usage.ru_majflt;
        use.preempted = usage.ru_nivcsw;
        return use;
    }
};

// The frame's clocks: physics steps, audio mixing, instantiation; and the frame-time distribution.
struct FrameMeter {
    SystemClock physics;
    SystemClock audio;
    std::vector<double> frames;
    // Where each frame's time went, for the worst frames' log.
    struct Shares {
        double ms, physics, audio, made, harness;
        std::uint64_t allocations;
        std::size_t simulated;  // bodies moving after the frame
        int kills;              // soldiers killed in the frame
        int shots;              // enemy shots fired in the frame
        int steps;              // physics steps in the frame
        double cpuMs;           // the thread's own CPU time in the frame
        long faults, preempted;
    };
    std::vector<Shares> shares;
    Clock::duration total{};
    double instantiation = 0;
    std::uint64_t allocations = 0;
    HarnessShare* harness = nullptr;
    std::uint64_t harnessAllocations = 0;
    // Enemy shots fired in the frame just stepped; asked after the frame's clock has stopped.
    std::function<int()> shotsFired;
    std::uint64_t ownAllocations = 0;

    explicit FrameMeter(platform::World& world) {
        world.AddSystem(platform::FramePhase::FixedStep, physics.start);
        world.Service<platform::PhysicsWorld>();
        world.AddSystem(platform::FramePhase::FixedStep, physics.stop);
        world.AddSystem(platform::FramePhase::EndOfFrame, audio.start);
        platform::AudioSystem::Of(world);
        world.AddSystem(platform::FramePhase::EndOfFrame, audio.stop);
        frames.reserve(1 << 16);
        shares.reserve(1 << 16);
    }
    // Starts the measured window: everything before was warm-up.
    void Begin() {
        physics.spent = audio.spent = total = {};
        instantiation = platform::Assets::InstantiationSeconds();
        allocations = AllocationCount();
        harnessAllocations = harness ? harness->allocations : 0;
        ownAllocations = 0;
        frames.clear();
        shares.clear();
    }
    void Frame(platform::World& world) {
        const auto physicsBefore = physics.spent, audioBefore = audio.spent;
        const int stepsBefore = physics.runs;
        const auto harnessBefore = harness ? harness->spent : Clock::duration{};
        const double harnessMadeBefore = harness ? harness->made : 0.0;
        const double madeBefore = platform::Assets::InstantiationSeconds();
        const std::uint64_t allocationsBefore = AllocationCount();
        const int killsBefore = Kills();
        const ThreadUse useBefore = ThreadUse::Now();
        const auto begin = Clock::now();
        world.Step(0);
        const auto spent = Clock::now() - begin;
        const ThreadUse use = ThreadUse::Now();
        total += spent;
        if (frames.size() < frames.capacity()) {
            frames.push_back(Ms(spent).count());
            shares.push_back({Ms(spent).count(), Ms(physics.spent - physicsBefore).count(), Ms(audio.spent - audioBefore).count(),
                              (platform::Assets::InstantiationSeconds() - madeBefore - (harness ? harness->made - harnessMadeBefore : 0.0)) * 1e3,
                              harness ? Ms(harness->spent - harnessBefore).count() : 0.0, AllocationCount() - allocationsBefore,
                              world.Service<platform::PhysicsWorld>().SimulatedBodyCount(), Kills() - killsBefore,
                              CountShots(), physics.runs - stepsBefore, use.cpuMs - useBefore.cpuMs,
                              use.faults - useBefore.faults, use.preempted - useBefore.preempted});
        }
    }
    // The meter's own allocations (the list of bullets it counts) are no part of the game's.
    int CountShots() {
        if (!shotsFired) return 0;
        const std::uint64_t before = AllocationCount();
        const int fired = shotsFired();
        ownAllocations += AllocationCount() - before;
        return fired;
    }
    static int Kills() {
        const gyre::GameManager* level = gyre::GameManager::instance.get();
        return level ? level->EnemyKillCount() : 0;
    }
    // The worst frames after warm-up, with the shares of their time, on the error stream.
    void LogWorst(const char* name, std::size_t count) const {
        std::vector<std::size_t> order(shares.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        count = std::min(count, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                          [&](std::size_t a, std::size_t b) { return shares[a].ms > shares[b].ms; });
        for (std::size_t k = 0; k < count; ++k) {
            const Shares& f = shares[order[k]];
            const double rest = std::max(0.0, f.ms - f.physics - f.audio - f.made - f.harness);
            std::fprintf(stderr,
                         "# %s worst #%zu: frame %zu %.1f ms (cpu %.1f) = physics %.1f in %d steps, audio %.1f, instantiation %.1f, top-up %.1f (harness), "
                         "scripts %.1f; %llu allocations, %d kills, %d enemy shots, %zu bodies moving, %ld page faults, %ld times preempted\n",
                         name, k + 1, order[k], f.ms, f.cpuMs, f.physics, f.steps, f.audio, f.made, f.harness, rest,
                         static_cast<unsigned long long>(f.allocations), f.kills, f.shots, f.simulated, f.faults, f.preempted);
        }
    }
    // Every frame's shares as CSV, to set runs side by side frame by frame (bench/CompareFrames.py):
    // the game is the same in every run, so a frame slow in each run is the game's work.
    void Write(const char* name) const {
        const char* folder = std::getenv("GYRE_BENCH_FRAMES");
        if (!folder) return;
        const std::string path = std::string(folder) + "/" + name + ".csv";
        FILE* out = std::fopen(path.c_str(), "w");
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", name, path.c_str());
            return;
        }
        std::fprintf(out, "frame,ms,cpu_ms,physics_ms,audio_ms,instantiation_ms,harness_ms,allocations,moving,kills,enemy_shots,steps,page_faults,preempted\n");
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const Shares& f = shares[i];
            std::fprintf(out, "%zu,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%llu,%zu,%d,%d,%d,%ld,%ld\n", i, f.ms, f.cpuMs, f.physics, f.audio, f.made,
                         f.harness, static_cast<unsigned long long>(f.allocations), f.simulated, f.kills, f.shots, f.steps, f.faults, f.preempted);
        }
        std::fclose(out);
    }
    // The slow frames (beyond the 99th percentile): how many were the machine's (preempted, or wall
    // time a fifth above the thread's CPU time), at which frame numbers, and whether the frame time
    // repeats at some period (the strongest lags of the series' autocorrelation). With the mean
    // frame by physics steps and by enemy shots fired, the two rhythms the frame loop has.
    void LogRhythm(const char* name) const {
        if (shares.size() < 240) return;
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
        const double median = sorted[sorted.size() / 2];
        // Each frame against its neighbours with as many physics steps (half a second each side): a
        // frame of real extra work stands out from them; a stretch where every frame is slow, the
        // thread never preempted, is another process crowding the caches and memory.
        const auto local = [&](std::size_t i) {
            std::vector<double> near;
            const std::size_t from = i > 30 ? i - 30 : 0, to = std::min(shares.size(), i + 31);
            for (std::size_t j = from; j < to; ++j) {
                if (j != i && shares[j].steps == shares[i].steps) near.push_back(shares[j].cpuMs);
            }
            if (near.empty()) return shares[i].cpuMs;
            std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() / 2), near.end());
            return near[near.size() / 2];
        };
        std::vector<double> cpu;
        for (const Shares& f : shares) {
            if (f.steps > 0) cpu.push_back(f.cpuMs);
        }
        std::sort(cpu.begin(), cpu.end());
        const double stepMedian = cpu.empty() ? median : cpu[cpu.size() / 2];
        int slow = 0, machine = 0, stretch = 0, alone = 0;
        std::fprintf(stderr, "# %s slow frames (> p99 %.2f ms, median %.2f; * preempted, ~ in a slow stretch, ! above its neighbours by half):", name, p99,
                     median);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const Shares& f = shares[i];
            const double around = local(i);
            if (f.steps > 0 && around > 0) ratios.push_back(f.cpuMs / around);
            if (f.ms <= p99) continue;
            ++slow;
            const bool theirs = f.preempted > 0 || f.ms > 1.2 * f.cpuMs;
            const bool crowded = around > 1.25 * stepMedian;
            const bool standsOut = f.cpuMs > 1.5 * around;
            machine += theirs;
            stretch += crowded;
            alone += standsOut;
            std::fprintf(stderr, " %zu%s%s%s", i, theirs ? "*" : "", crowded ? "~" : "", standsOut ? "!" : "");
        }
        std::sort(ratios.begin(), ratios.end());
        std::fprintf(stderr, "\n# %s slow frames: %d; %d preempted, %d in a slow stretch, %d above their neighbours by half; frame against its neighbours: p99 %.2f, worst %.2f\n",
                     name, slow, machine, stretch, alone, ratios.empty() ? 0 : ratios[static_cast<std::size_t>(0.99 * static_cast<double>(ratios.size() - 1))],
                     ratios.empty() ? 0 : ratios.back());
        // The typical frame with a physics step beside the slow ones, share by share.
        const auto typical = [&](double Shares::*share) {
            std::vector<double> v;
            for (const Shares& f : shares) {
                if (f.steps > 0) v.push_back(f.*share);
            }
            if (v.empty()) return 0.0;
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        std::fprintf(stderr, "# %s median frame with a step: %.2f ms = physics %.2f, audio %.2f, instantiation %.2f\n", name,
                     typical(&Shares::ms), typical(&Shares::physics), typical(&Shares::audio), typical(&Shares::made));
        // Autocorrelation of the thread's own time, so the machine's noise does not make a rhythm.
        std::vector<double> series(shares.size());
        double mean = 0;
        for (std::size_t i = 0; i < shares.size(); ++i) mean += series[i] = shares[i].cpuMs;
        mean /= static_cast<double>(series.size());
        double var = 0;
        for (double& v : series) {
            v -= mean;
            var += v * v;
        }
        std::vector<std::pair<double, int>> lags;
        for (int lag = 2; lag <= 120; ++lag) {
            double sum = 0;
            for (std::size_t i = static_cast<std::size_t>(lag); i < series.size(); ++i) sum += series[i] * series[i - static_cast<std::size_t>(lag)];
            lags.emplace_back(var > 0 ? sum / var : 0, lag);
        }
        std::partial_sort(lags.begin(), lags.begin() + 5, lags.end(), std::greater<>());
        std::fprintf(stderr, "# %s strongest periods (frames: autocorrelation of cpu time):", name);
        for (int k = 0; k < 5; ++k) std::fprintf(stderr, " %d: %.2f", lags[static_cast<std::size_t>(k)].second, lags[static_cast<std::size_t>(k)].first);
        const auto meanBy = [&](const char* what, auto key) {
            std::map<int, std::pair<double, int>> by;
            for (const Shares& f : shares) {
                auto& [sum, n] = by[key(f)];
                sum += f.cpuMs;
                ++n;
            }
            std::fprintf(stderr, "\n# %s mean cpu ms by %s:", name, what);
            for (const auto& [k, v] : by) std::fprintf(stderr, " %d: %.2f (%d)", k, v.first / v.second, v.second);
        };
        meanBy("physics steps", [](const Shares& f) { return f.steps; });
        meanBy("enemy shots fired (in fives)", [](const Shares& f) { return f.shots / 5 * 5; });
        std::fprintf(stderr, "\n");
    }
    void Report(benchmark::State& state, platform::World& world) {
        const double harnessAllocated = harness ? static_cast<double>(harness->allocations - harnessAllocations) : 0.0;
        const double allocated = static_cast<double>(AllocationCount() - allocations - ownAllocations) - harnessAllocated;
        const double made = platform::Assets::InstantiationSeconds() - instantiation;
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) { return sorted.empty() ? 0 : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["worst_ms"] = sorted.empty() ? 0 : sorted.back();
        // The game's allocations; the harness's own (the top-up's making) beside them.
        state.counters["allocs/frame"] = allocated / static_cast<double>(std::max<std::size_t>(1, frames.size()));
        if (harness) state.counters["topup_allocs"] = harnessAllocated / static_cast<double>(std::max<std::size_t>(1, frames.size()));
        const double whole = std::chrono::duration<double>(total).count();
        const double physicsShare = whole > 0 ? std::chrono::duration<double>(physics.spent).count() / whole : 0;
        const double audioShare = whole > 0 ? std::chrono::duration<double>(audio.spent).count() / whole : 0;
        // Instantiation inside the physics calls (a hit effect made from a contact) counts as instantiation.
        const double madeShare = whole > 0 ? made / whole : 0;
        state.counters["physics_share"] = physicsShare;
        state.counters["audio_share"] = audioShare;
        state.counters["instantiate_share"] = madeShare;
        state.counters["scripts_share"] = std::max(0.0, 1 - physicsShare - audioShare - madeShare);
        state.counters["objects"] = static_cast<double>(world.ObjectCount());
        state.counters["colliders"] = static_cast<double>(world.Service<platform::PhysicsWorld>().ColliderCount());
        state.counters["bodies"] = static_cast<double>(world.Service<platform::PhysicsWorld>().BodyCount());
        state.counters["simulated"] = static_cast<double>(world.Service<platform::PhysicsWorld>().SimulatedBodyCount());
        // The work the physics had, as opposed to the time it took on a shared machine.
        double simulated = 0;
        for (const Shares& f : shares) simulated += static_cast<double>(f.simulated);
        state.counters["simulated_mean"] = shares.empty() ? 0 : simulated / static_cast<double>(shares.size());
    }
};

}  // namespace gyre::bench
