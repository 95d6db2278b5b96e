#pragma once
// The stub back end for the Vantaro publisher's service set: a few log lines, fixed answers and a
// phone-state permission request. Rewarded videos are granted only when the content switches adverts off.
#include "ads/BaseAd.h"

#include <cstdint>
#include <string>

namespace gyre {

class VantaroAd : public BaseAd {
public:
    static constexpr const char* kPhoneStatePermission = "android.permission.READ_PHONE_STATE";

    void Initialize() override;
    void ShowSplashAd() override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideo(const std::string& Placement, std::function<void()> action) override;
    void LoadSplashAd() override {}
    void LoadBannerAd() override {}
    void LoadInterstitialAd() override {}
    void LoadRewardedVideo(std::function<void()>, std::function<void()>) override {}
    bool IsRewardVideoReady() override { return false; }
    void LevelCompleteAnalysis() override;
    void LevelFailedAnalysis() override;
    void LevelRestartAnalysis() override;
    void LevelStartedAnalysis() override;
    void ShowUserAgreement() override {}
    void ShowPrivacyPolicy() override {}
    // Not implemented by this service set: an error line, nothing else.
    void ShowPrivacyDialog() override;
    bool IsPrivacyReady() override { return false; }
    // Not implemented by this service set: an error line, nothing else.
    void ReviewRate(platform::Component& host) override;
    RConfig LoadRemoteConfig() override { return RConfig{}; }
    void ABTestBonusbossAnalysis(int) override {}
    bool IsUserAgreePolicy() override { return true; }
    void ShowPolicyDialog(std::function<void(bool)>) override {}
    void requestReadPhoneState() override;

    void TrackEvent(const std::string& key, const std::string& label);
    void TrackEventWithGameDays(const std::string& key, const std::string& label);
    void InitMediation() {}

    // The publisher's advert unit ids, from the build's account settings.
    std::string androidSplashAdUnitID() const;
    std::string androidBannerAdUnitID() const;
    std::string androidRewardedVideoAdUnitID() const;
    std::string androidInterstitialAdUnitID() const;

private:
    std::int32_t gameDays = 0;  // nothing in the stub advances it
};

}  // namespace gyre
