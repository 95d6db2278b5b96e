#pragma once
// The shipped back end over the advertising network SDK. Rewarded videos only: it keeps at most one
// video loaded, shows it on request and turns the network's verified reward into the caller's
// completion action. Every other operation is accepted and ignored.
#include "ads/BaseAd.h"
#include "platform/sdk/AdNative.h"
#include "platform/sdk/RewardAdInteractionListener.h"
#include "platform/sdk/RewardVideoAd.h"
#include "platform/sdk/RewardVideoAdListener.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace gyre {

class NetworkAd : public BaseAd, public std::enable_shared_from_this<NetworkAd> {
public:
    // The network's listeners hold the back end weakly, so it is always owned by a shared pointer.
    static std::shared_ptr<NetworkAd> Create();

    void Initialize() override;
    void ShowSplashAd() override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideo(const std::string& Placement, std::function<void()> action) override;
    void LoadSplashAd() override {}
    void LoadBannerAd() override {}
    void LoadInterstitialAd() override {}
    void LoadRewardedVideo(std::function<void()> LoadSuccesce, std::function<void()> LoadFailed) override;
    bool IsRewardVideoReady() override;
    void LevelCompleteAnalysis() override {}
    void LevelFailedAnalysis() override {}
    void LevelRestartAnalysis() override {}
    void LevelStartedAnalysis() override {}
    void ShowUserAgreement() override {}
    void ShowPrivacyPolicy() override {}
    void ShowPrivacyDialog() override {}
    bool IsPrivacyReady() override { return false; }
    void ReviewRate(platform::Component&) override {}
    RConfig LoadRemoteConfig() override { return RConfig{}; }
    void ABTestBonusbossAnalysis(int) override {}
    bool IsUserAgreePolicy() override { return true; }
    void ShowPolicyDialog(std::function<void(bool)>) override {}
    void requestReadPhoneState() override {}

    // The id of the thread that last called Initialize, for the log lines' main-thread check.
    static int mainThreadId() { return mainThreadId_.load(); }
    // Asked of the network with every listener. True: callbacks come on the game thread.
    static inline std::atomic<bool> callbackOnMainThread{true};
    // A small number naming the calling thread, stable for its life.
    static int ManagedThreadId();

    // The results of one load request.
    class RewardVideoAdListener : public platform::RewardVideoAdListener {
    public:
        explicit RewardVideoAdListener(std::weak_ptr<NetworkAd> example) : example(std::move(example)) {}
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(const std::shared_ptr<platform::RewardVideoAd>& ad) override;
        void OnExpressRewardVideoAdLoad(const std::shared_ptr<platform::RewardVideoAd>&) override {}
        void OnRewardVideoCached() override;
        void OnRewardVideoCached(const std::shared_ptr<platform::RewardVideoAd>& ad) override;

    private:
        std::weak_ptr<NetworkAd> example;
    };

    // The events of one shown video, for its play and for its repeated play.
    class RewardAdInteractionListener : public platform::RewardAdInteractionListener {
    public:
        RewardAdInteractionListener(std::weak_ptr<NetworkAd> example, std::weak_ptr<platform::RewardVideoAd> video)
            : example(std::move(example)), video(std::move(video)) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnSkippedVideo() override {}
        void OnVideoError() override;
        void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName, int rewardType,
                            float proposeValue) override;
        void OnRewardArrived(bool, int, const std::map<std::string, std::string>&) override {}

    private:
        std::weak_ptr<NetworkAd> example;
        std::weak_ptr<platform::RewardVideoAd> video;  // the video these events belong to
    };

private:
    NetworkAd() = default;
    // The ad-loading service, made on first use; asks for the network's permissions on every fetch.
    std::shared_ptr<platform::AdNative> AdNative();
    static void callbackmethod(bool success, const std::string& message);
    void Loaded(std::shared_ptr<platform::RewardVideoAd> ad);
    void Closed(const std::shared_ptr<platform::RewardVideoAd>& video);
    void Rewarded();

    static inline std::atomic<int> mainThreadId_{0};

    // Callbacks may come on the network's thread when asked to; the fields are guarded for that case.
    std::mutex mutex_;
    std::shared_ptr<platform::AdNative> adNative;
    std::shared_ptr<platform::RewardVideoAd> rewardAd;
    std::function<void()> rewardedVideoFinishedAction;
};

}  // namespace gyre
