/*
 * Pairs logging overrides with inline fixed answers, so the game's questions get the same reply
 * throughout a run.
 */
#pragma once
// The back end of development runs: one log line per call, every rewarded video granted at once.
#include "ads/BaseAd.h"

namespace gyre {

class EditorAd : public BaseAd {
public:
    void Initialize() override;
    void ShowSplashAd() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo(const std::string& Placement, std::function<void()> action) override;
    void LoadSplashAd() override;
    void LoadBannerAd() override;
    void LoadInterstitialAd() override;
    void LoadRewardedVideo(std::function<void()> LoadSuccesce, std::function<void()> LoadFailed) override;
    // Stays false even after LoadRewardedVideo has reported success; ShowRewardedVideo grants its
    // reward without asking this.
    bool IsRewardVideoReady() override { return false; }
    void LevelCompleteAnalysis() override;
    void LevelFailedAnalysis() override;
    void LevelRestartAnalysis() override;
    void LevelStartedAnalysis() override;
    void ShowUserAgreement() override {}
    void ShowPrivacyPolicy() override {}
    void ShowPrivacyDialog() override;
    // With false here, callers that keep the interface's rule do not open the privacy dialog.
    bool IsPrivacyReady() override { return false; }
    void ReviewRate(platform::Component& host) override;
    RConfig LoadRemoteConfig() override { return RConfig{}; }
    void ABTestBonusbossAnalysis(int bonusboss) override;
    bool IsUserAgreePolicy() override { return true; }
    // The action is dropped without a call, so no caller may wait for its answer.
    void ShowPolicyDialog(std::function<void(bool)>) override {}
    void requestReadPhoneState() override {}
};

}  // namespace gyre
