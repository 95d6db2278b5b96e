#pragma once
// Receives the events of one play of a rewarded video, in this order: shown; then bar clicks at
// any time; then skipped, video error, or completed followed by the reward verification and the
// reward arrival; last, closed.
#include <map>
#include <string>

namespace platform {

class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName, int rewardType,
                                float proposeValue) = 0;
    virtual void OnRewardArrived(bool isRewardValid, int rewardType,
                                 const std::map<std::string, std::string>& extraInfo) = 0;
};

}  // namespace platform
