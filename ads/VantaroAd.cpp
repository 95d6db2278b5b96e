/*
 * Answers the game's advert interface without contacting an advertising service: calls are logged,
 * reported as errors or turned into a permission request, and a reward depends on a flag in the
 * game's global data. The unit ids are looked up in the current AdSettings on each call.
 */
#include "ads/VantaroAd.h"

#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/sdk/AdSettings.h"
#include "progress/DataManager.h"

namespace gyre {

using platform::Log;

void VantaroAd::Initialize() { Log::Info("SDK Initialize"); }

// With noAd set, the reward is granted inside the call. Otherwise the action is dropped and the
// caller hears nothing.
void VantaroAd::ShowRewardedVideo(const std::string&, std::function<void()> action) {
    if (DataManager::GlobalData().noAd && action) action();
}

void VantaroAd::LevelCompleteAnalysis() { Log::Info("LevelCompleteAnalysis"); }
void VantaroAd::LevelFailedAnalysis() { Log::Info("LevelFailedAnalysis"); }
void VantaroAd::LevelRestartAnalysis() { Log::Info("LevelRestartAnalysis"); }
void VantaroAd::LevelStartedAnalysis() { Log::Info("LevelStartedAnalysis"); }

void VantaroAd::ShowPrivacyDialog() { Log::Error("VantaroAd.ShowPrivacyDialog is not implemented"); }

void VantaroAd::ReviewRate(platform::Component&) { Log::Error("VantaroAd.ReviewRate is not implemented"); }

// Asks only while the permission is missing; no callback is passed, so the answer is not handled
// here.
void VantaroAd::requestReadPhoneState() {
    if (!platform::Os::PermissionGranted(kPhoneStatePermission)) {
        platform::Os::RequestPermission(kPhoneStatePermission, nullptr);
    }
}

void VantaroAd::TrackEvent(const std::string& key, const std::string& label) { Log::Info(key + ": " + label); }

// The day count follows the label without a separator: label "day" with a count of 0 ends in
// "day0".
void VantaroAd::TrackEventWithGameDays(const std::string& key, const std::string& label) {
    Log::Info(key + ": " + label + std::to_string(gameDays));
}

std::string VantaroAd::androidSplashAdUnitID() const { return platform::AdSettings::Current().vantaroSplashUnitId; }
std::string VantaroAd::androidBannerAdUnitID() const { return platform::AdSettings::Current().vantaroBannerUnitId; }
std::string VantaroAd::androidRewardedVideoAdUnitID() const {
    return platform::AdSettings::Current().vantaroRewardedVideoUnitId;
}
std::string VantaroAd::androidInterstitialAdUnitID() const {
    return platform::AdSettings::Current().vantaroInterstitialUnitId;
}

}  // namespace gyre
