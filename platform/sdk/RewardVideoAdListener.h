#pragma once
// Receives the result of one rewarded-video load. The network calls exactly one of OnError and
// OnRewardVideoAdLoad (OnExpressRewardVideoAdLoad for express slots), and after a load the two
// cached calls once the video file is on the device.
#include <memory>
#include <string>

namespace platform {

class RewardVideoAd;

class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnExpressRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(const std::shared_ptr<RewardVideoAd>& ad) = 0;
};

}  // namespace platform
