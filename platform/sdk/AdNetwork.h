#pragma once
// The simulated network's shared state: initialisation, its seeded random source, what it has
// preloaded, and handing callbacks to the thread the listener asked for. Used only inside platform/sdk.
#include "platform/sdk/AdPrivacyConfig.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/time/Random.h"

namespace platform {

enum class AdInitState { NotStarted, Pending, Succeeded, Failed };

class AdNetwork {
public:
    static AdNetwork& Instance();

    AdInitState InitState();
    void InitState(AdInitState state);
    AdPrivacyConfig Privacy();
    void Privacy(const AdPrivacyConfig& config);
    // True with probability `rate`, from the seeded source.
    bool Roll(double rate);
    // Records a filled load for `codeId`; true when that slot's material was loaded before.
    bool MarkLoaded(const std::string& codeId);
    // True the first time a permission is seen: the SDK prompts for each one at most once.
    bool FirstAsk(const std::string& permission);
    // Back to a fresh process: nothing initialised or loaded, reseeded from the settings.
    void Reset();

    // Runs `callback` on the game thread (posted) or on the network's thread.
    static void Deliver(bool onGameThread, std::function<void()> callback);

private:
    AdNetwork();
    void SeedFromSettings();

    std::mutex mutex_;
    AdInitState init_ = AdInitState::NotStarted;
    AdPrivacyConfig privacy_;
    Random random_;
    std::set<std::string> loaded_;
    std::set<std::string> asked_;
};

}  // namespace platform
