// Reading the player's slot weapons and held buffs, as screens do many times a frame: each read
// goes to the settings file and resolves names against the shipped content.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/content/Assets.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "progress/BuffData.h"
#include "progress/DataManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"

namespace {

namespace fs = std::filesystem;

// Shipped content, a settings file of its own, three slots filled and five buffs held.
class ProgressSetup {
public:
    ProgressSetup() : previousRoot_(platform::Assets::Root()) {
        // mkdtemp writes the folder's final name over the six X characters in the buffer itself,
        // so the pattern has to be a modifiable string.
        std::string pattern = (fs::temp_directory_path() / "gyre-progress-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        platform::Settings::Use(platform::Store::Open((folder_ / "settings.db").string()));
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        const gyre::GlobalData& data = gyre::DataManager::GlobalData();
        const auto coins = gyre::WeaponManager::coinWeapons();
        // Both unlocks come before the loop, which fills slots 0, 1 and 2.
        gyre::PlayerManager::UnlockWeaponSlot();
        gyre::PlayerManager::UnlockWeaponSlot();
        for (int slot = 0; slot < 3; ++slot) gyre::PlayerManager::SetWeapon(coins[static_cast<std::size_t>(slot)], slot);
        gyre::PlayerManager::Buffs buffs;
        // The list holds plain pointers taken with get(), so the buffs stay owned by the global
        // data.
        for (std::size_t i = 0; i < 5; ++i) buffs.push_back(data.buffs[i].get());
        gyre::PlayerManager::CurrentBuffs(buffs);
    }
    // Settings are reset and the old content root is back before the folder with settings.db goes.
    // The error_code form of remove_all reports failure instead of throwing, which from a
    // destructor would end the program.
    ~ProgressSetup() {
        platform::Settings::Reset();
        platform::Assets::Root(previousRoot_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ProgressSetup(const ProgressSetup&) = delete;
    ProgressSetup& operator=(const ProgressSetup&) = delete;

    // Reads back through the same two calls the benchmarks time. Slot 2 is the last one filled,
    // and the buff count must be exactly 5, so a single buff lost on the way gives 4 and false.
    bool Ready() const {
        const auto weapons = gyre::PlayerManager::CurrentWeapons();
        return weapons[2] != nullptr && gyre::PlayerManager::CurrentBuffs().size() == 5;
    }

private:
    // Declared first, so it is destroyed last, after the destructor body has reset the settings
    // and the root.
    platform::World world_;
    std::string previousRoot_;
    fs::path folder_;
};

void BM_CurrentWeapons(benchmark::State& state) {
    ProgressSetup setup;
    // An error set before the loop makes it run zero times, so incomplete content yields a message
    // and no timing.
    if (!setup.Ready()) state.SkipWithError("content lacks three coin weapons or five buffs");
    for (auto _ : state) benchmark::DoNotOptimize(gyre::PlayerManager::CurrentWeapons());
}
BENCHMARK(BM_CurrentWeapons)->Unit(benchmark::kMicrosecond);

void BM_CurrentBuffs(benchmark::State& state) {
    ProgressSetup setup;
    if (!setup.Ready()) state.SkipWithError("content lacks three coin weapons or five buffs");
    for (auto _ : state) benchmark::DoNotOptimize(gyre::PlayerManager::CurrentBuffs());
}
BENCHMARK(BM_CurrentBuffs)->Unit(benchmark::kMicrosecond);

// Both, as a screen reading the slots with their buffs applied does.
void BM_CurrentWeaponsAndBuffs(benchmark::State& state) {
    ProgressSetup setup;
    if (!setup.Ready()) state.SkipWithError("content lacks three coin weapons or five buffs");
    for (auto _ : state) {
        benchmark::DoNotOptimize(gyre::PlayerManager::CurrentWeapons());
        benchmark::DoNotOptimize(gyre::PlayerManager::CurrentBuffs());
    }
}
BENCHMARK(BM_CurrentWeaponsAndBuffs)->Unit(benchmark::kMicrosecond);

}  // namespace
