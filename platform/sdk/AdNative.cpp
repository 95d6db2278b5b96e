/*
 * Plays the part of an ad server for one request: it waits the configured load time, then reports
 * an error or hands over a rewarded video. The request travels as a Load value copied into each
 * scheduled task, so it depends neither on the AdNative object nor on later changes to the
 * settings. Finish picks the outcome on the network's thread, and AdNetwork::Deliver carries the
 * result to the thread the caller chose.
 */
#include "platform/sdk/AdNative.h"

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/ServiceWorker.h"
#include "platform/sdk/RewardVideoAd.h"

#include <algorithm>
#include <chrono>

namespace platform {
namespace {

// While initialisation is still under way a finished load waits this long and looks again.
constexpr double kInitPoll = 0.05;

// The empty check is needed because all_of is true for an empty range. "123" with a positive width
// and height passes; "12a" does not.
bool ValidSlot(const AdSlot& slot) {
    return !slot.codeId.empty() && std::all_of(slot.codeId.begin(), slot.codeId.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }) &&
           slot.imageWidth > 0 && slot.imageHeight > 0;
}

long long UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Load {
    AdSlot slot;
    std::shared_ptr<RewardVideoAdListener> listener;
    bool onGameThread;
    AdSettings settings;

    void Error(int code, std::string message) const {
        // The listener and message are captured by value, since a posted callback may run after
        // this Load is gone.
        AdNetwork::Deliver(onGameThread, [listener = listener, code, message = std::move(message)] {
            listener->OnError(code, message);
        });
    }

    // On the network's thread, when the load time is up.
    void Finish() const {
        AdNetwork& network = AdNetwork::Instance();
        switch (network.InitState()) {
            case AdInitState::NotStarted: return Error(AdNative::kNotInitialised, "the SDK is not initialised");
            case AdInitState::Failed: return Error(AdNative::kInitFailed, "the SDK failed to initialise");
            // Looks again with a copy of the request for as long as initialisation is pending;
            // there is no limit on the number of tries.
            case AdInitState::Pending: ServiceWorker::Adverts().After(kInitPoll, [load = *this] { load.Finish(); }); return;
            case AdInitState::Succeeded: break;
        }
        if (!ValidSlot(slot)) return Error(AdNative::kBadSlot, "invalid ad slot, code id \"" + slot.codeId + "\"");
        // The draw comes after the slot check, so a malformed request does not use up a number
        // from the seeded sequence.
        if (!network.Roll(settings.fillRate)) return Error(AdNative::kNoFill, "no ad to fill the request");

        // Reached only on a fill, so a failed request does not make the next one count as
        // preloaded.
        const bool preloaded = network.MarkLoaded(slot.codeId);
        auto ad = std::make_shared<RewardVideoAd>(
            slot, std::map<std::string, std::string>{
                      {"expireTimestamp", std::to_string(UnixSeconds() + settings.expireSeconds)},
                      {"materialMetaIsFromPreload", preloaded ? "true" : "false"}});
        AdNetwork::Deliver(onGameThread, [listener = listener, ad] { listener->OnRewardVideoAdLoad(ad); });
        // The task holds the ad and the listener, which keeps both alive until the cached calls
        // even if the game has dropped them.
        ServiceWorker::Adverts().After(settings.cacheSeconds, [listener = listener, ad, onGameThread = onGameThread] {
            AdNetwork::Deliver(onGameThread, [listener, ad] {
                listener->OnRewardVideoCached();
                listener->OnRewardVideoCached(ad);
            });
        });
    }
};

}  // namespace

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener,
                                 bool callbackOnMainThread) {
    if (!listener) return;
    Load load{slot, std::move(listener), callbackOnMainThread, AdSettings::Current()};
    // Read before the call below, which moves load into the task.
    const double seconds = load.settings.loadSeconds;
    ServiceWorker::Adverts().After(seconds, [load = std::move(load)] { load.Finish(); });
}

}  // namespace platform
