/*
 * Times single calls on a file-backed settings store: reading an integer, reading a string and
 * writing an integer. Each benchmark opens a store of its own, so entries from one do not reach
 * another, and what the reads need is written before the timed loop.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A file store in a fresh temporary folder, removed with it.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "gyre-store-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        store_ = platform::Store::Open((folder_ / "settings.db").string());
    }
    ~BenchStore() {
        // The store is let go before its folder is deleted; as a plain member it would otherwise
        // outlive this body.
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    platform::Store& store() { return *store_; }

private:
    fs::path folder_;
    std::unique_ptr<platform::Store> store_;
};

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore bench;
    // A hundred other keys, so the lookup of "coin" is not made in a store of one entry.
    for (int i = 0; i < 100; ++i) bench.store().SetInt("Weapon_" + std::to_string(i), i);
    bench.store().SetInt("coin", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().GetInt("coin"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    BenchStore bench;
    bench.store().SetString("currentBuff", "Rapid Fire,Double Damage,Shield Boost");
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().GetString("currentBuff"));
}
BENCHMARK(BM_StoreGetString);

void BM_StoreSetInt(benchmark::State& state) {
    BenchStore bench;
    int coin = 0;
    // Incrementing first makes each write differ from the one before: 1, 2, 3 and so on.
    for (auto _ : state) bench.store().SetInt("coin", ++coin);
}
BENCHMARK(BM_StoreSetInt);

}  // namespace
