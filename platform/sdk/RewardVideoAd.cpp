/*
 * Carries one loaded video with two listener slots, first play and repeated play, behind a mutex
 * so that threads can set and read them.
 */
#include "platform/sdk/RewardVideoAd.h"

#include "platform/sdk/AdPage.h"

#include <utility>

namespace platform {

RewardVideoAd::RewardVideoAd(AdSlot slot, std::map<std::string, std::string> mediaExtra)
    : slot_(std::move(slot)), mediaExtra_(std::move(mediaExtra)) {}

std::map<std::string, std::string> RewardVideoAd::GetMediaExtraInfo() const { return mediaExtra_; }

void RewardVideoAd::SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener,
                                                   bool callbackOnMainThread) {
    std::lock_guard lock(mutex_);
    play_ = {std::move(listener), callbackOnMainThread};
}

void RewardVideoAd::SetAgainRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener,
                                                        bool callbackOnMainThread) {
    std::lock_guard lock(mutex_);
    again_ = {std::move(listener), callbackOnMainThread};
}

// shared_from_this throws unless a shared_ptr already owns this object.
void RewardVideoAd::ShowRewardVideoAd() { AdPage::Open(shared_from_this()); }

// Returns a copy, so the caller can use the listener without the lock and a replacement cannot
// destroy it meanwhile.
RewardVideoAd::Listener RewardVideoAd::InteractionListener(bool repeatedPlay) const {
    std::lock_guard lock(mutex_);
    return repeatedPlay ? again_ : play_;
}

bool RewardVideoAd::TakeForShowing() {
    // Test and set share one lock, so two simultaneous calls cannot both get true.
    std::lock_guard lock(mutex_);
    return !std::exchange(shown_, true);
}

}  // namespace platform
