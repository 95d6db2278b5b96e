#pragma once
// The one interface through which the game asks the outside world for adverts, analytics events,
// the remote configuration and privacy dialogs. Reached through LocalAdManager::Instance().
#include "progress/RConfig.h"

#include <functional>
#include <string>

namespace platform {
class Component;
}

namespace gyre {

class BaseAd {
public:
    // Placement names; callers pass these exact strings to ShowRewardedVideo.
    static inline const std::string CoinX3 = "CoinX3Ad";
    static inline const std::string Revive = "Revive";
    static inline const std::string WeaponTrial = "WeaponTrial";
    static inline const std::string StoreGet = "StoreGet";
    static inline const std::string WeaponUnlock = "WeaponUnlock";
    static inline const std::string RefreshCard = "RefreshCard";
    static inline const std::string ExtraCard = "ExtraCard";

    virtual ~BaseAd() = default;

    // Called at every level-scene start; repeated calls are expected.
    virtual void Initialize() = 0;
    virtual void ShowSplashAd() = 0;
    virtual void ShowInterstitial() = 0;
    // Invokes `action` on the game thread when, and only when, the reward is granted. A video that
    // cannot be shown reports nothing to the caller.
    virtual void ShowRewardedVideo(const std::string& Placement, std::function<void()> action) = 0;
    virtual void LoadSplashAd() = 0;
    virtual void LoadBannerAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    // The back end may invoke either action, or neither; no caller depends on them.
    virtual void LoadRewardedVideo(std::function<void()> LoadSuccesce, std::function<void()> LoadFailed) = 0;
    virtual bool IsRewardVideoReady() = 0;
    virtual void LevelCompleteAnalysis() = 0;
    virtual void LevelFailedAnalysis() = 0;
    virtual void LevelRestartAnalysis() = 0;
    virtual void LevelStartedAnalysis() = 0;
    virtual void ShowUserAgreement() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    // Only called while IsPrivacyReady() is true.
    virtual void ShowPrivacyDialog() = 0;
    virtual bool IsPrivacyReady() = 0;
    // `host` is the calling screen's component, on which the back end may run routines.
    virtual void ReviewRate(platform::Component& host) = 0;
    // A new record on every call.
    virtual RConfig LoadRemoteConfig() = 0;
    virtual void ABTestBonusbossAnalysis(int bonusboss) = 0;
    virtual bool IsUserAgreePolicy() = 0;
    virtual void ShowPolicyDialog(std::function<void(bool)> action) = 0;
    virtual void requestReadPhoneState() = 0;
};

}  // namespace gyre
