/*
 * Stands in for an advertising service by logging calls and running the success callbacks inside
 * the call itself, so game flows that wait for a reward go on without a network or a delay.
 */
#include "ads/EditorAd.h"

#include "platform/log/Log.h"

namespace gyre {

using platform::Log;

void EditorAd::Initialize() { Log::Info("Initialize Analysis and Advertisement"); }
void EditorAd::ShowSplashAd() { Log::Info("ShowSplashAd"); }
void EditorAd::ShowInterstitial() { Log::Info("ShowInterstitial"); }

// The action runs on the caller's thread before this returns. An empty one is skipped because
// calling an empty std::function throws.
void EditorAd::ShowRewardedVideo(const std::string&, std::function<void()> action) {
    Log::Info("ShowRewardedVideo");
    if (action) action();
}

void EditorAd::LoadSplashAd() { Log::Info("LoadSplashAd"); }
void EditorAd::LoadBannerAd() { Log::Info("LoadBannerAd"); }
void EditorAd::LoadInterstitialAd() { Log::Info("LoadInterstitialAd"); }

// Reports success at once and drops the failure callback, as nothing is really loaded.
void EditorAd::LoadRewardedVideo(std::function<void()> LoadSuccesce, std::function<void()>) {
    Log::Info("LoadRewardedVideo");
    if (LoadSuccesce) LoadSuccesce();
}

void EditorAd::LevelCompleteAnalysis() { Log::Info("LevelCompleteAnalysis"); }
void EditorAd::LevelFailedAnalysis() { Log::Info("LevelFailedAnalysis"); }
void EditorAd::LevelRestartAnalysis() { Log::Info("LevelRestartAnalysis"); }
void EditorAd::LevelStartedAnalysis() { Log::Info("LevelStartedAnalysis"); }
void EditorAd::ShowPrivacyDialog() { Log::Info("ShowPrivacyDialog"); }
void EditorAd::ReviewRate(platform::Component&) { Log::Info("ReviewRate"); }
void EditorAd::ABTestBonusbossAnalysis(int) { Log::Info("ABTestBonusbossAnalysis"); }

}  // namespace gyre
