#pragma once
// A rewarded video the advertising network has loaded. Set its interaction listeners, then show
// it once; a repeated play from the advert page reports to the repeated-play listener.
#include "platform/sdk/AdSlot.h"
#include "platform/sdk/RewardAdInteractionListener.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    // Made by the network when a load fills.
    RewardVideoAd(AdSlot slot, std::map<std::string, std::string> mediaExtra);

    // "expireTimestamp" (Unix seconds) and "materialMetaIsFromPreload" ("true" or "false").
    std::map<std::string, std::string> GetMediaExtraInfo() const;
    // Listeners are called on the game thread when `callbackOnMainThread`, else on the network's thread.
    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener,
                                        bool callbackOnMainThread);
    void SetAgainRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener,
                                             bool callbackOnMainThread);
    // Puts the video on the full-screen advert page. A video plays once; showing it again, or while
    // another advert is on screen, is refused with a warning and reports nothing.
    void ShowRewardVideoAd();

    struct Listener {
        std::shared_ptr<RewardAdInteractionListener> listener;
        bool callbackOnMainThread = true;
    };
    Listener InteractionListener(bool repeatedPlay) const;
    const AdSlot& Slot() const { return slot_; }
    // True the first time only: the page takes the video.
    bool TakeForShowing();

private:
    const AdSlot slot_;
    const std::map<std::string, std::string> mediaExtra_;
    mutable std::mutex mutex_;
    Listener play_;
    Listener again_;
    bool shown_ = false;
};

}  // namespace platform
