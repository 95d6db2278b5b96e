#pragma once
// The advertising network's ad-loading service.
#include "platform/sdk/AdSlot.h"
#include "platform/sdk/RewardVideoAdListener.h"

#include <memory>

namespace platform {

class AdNative {
public:
    // Error codes a load may report.
    static constexpr int kNoFill = 20001;
    static constexpr int kNotInitialised = 40000;
    static constexpr int kInitFailed = 40001;
    static constexpr int kBadSlot = 40006;

    // Returns at once. After the configured load time, on the network's thread, the listener gets
    // exactly one of OnError and OnRewardVideoAdLoad (the fill rate decides), and after a fill the
    // two cached calls. Callbacks run on the game thread when `callbackOnMainThread`.
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener,
                           bool callbackOnMainThread);
};

}  // namespace platform
