/*
 * Drives the advert wrapper through its public calls and checks what can be seen from outside:
 * reward callbacks, captured log lines, returned records, permission requests and advert unit ids.
 * Most calls here are stubs, so the tests pin down whether each one logs a line or stays silent.
 * The permission and account settings they read are static, shared by the whole process, and the
 * fixture resets them so one test's grants or ids do not reach the next.
 */
#include "ads/VantaroAd.h"

#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/sdk/AdSettings.h"
#include "platform/scene/Component.h"
#include "progress/DataManager.h"
#include "progress/ProgressTest.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

using platform::LogCapture;

class VantaroAdTest : public ProgressTest {
protected:
    // The base and the ad member are already built when this body runs, so the reset comes after
    // their construction.
    VantaroAdTest() { platform::Os::Reset(); }
    ~VantaroAdTest() override {
        platform::Os::Reset();
        platform::AdSettings::Reset();
    }
    VantaroAd ad;
};

TEST_F(VantaroAdTest, RewardedVideoIsGrantedAtOnceOnlyWhenAdvertsAreOff) {
    // Each round writes the flag into the saved record, and the ASSERT proves the data manager has
    // read it before the advert call depends on it.
    for (const bool noAd : {false, true}) {
        SCOPED_TRACE(noAd ? "noAd set" : "noAd clear");
        WriteGlobal(std::string(R"("noAd": )") + (noAd ? "true" : "false"));
        ASSERT_EQ(DataManager::GlobalData().noAd, noAd);
        int granted = 0;
        LogCapture log;
        ad.ShowRewardedVideo(BaseAd::WeaponTrial, [&] { ++granted; });
        // No frame runs between the call and this check, so a granted reward must arrive inside
        // ShowRewardedVideo itself.
        EXPECT_EQ(granted, noAd ? 1 : 0);
        EXPECT_TRUE(log.Lines().empty());
        // Objects kept across scenes survive DestroySceneObjects, so the remaining roots are
        // destroyed one by one.
        world.DestroySceneObjects();
        for (auto* root : world.roots()) world.Destroy(*root);
        Frames(1);  // the next round makes a data manager over the rewritten record
    }
}

TEST_F(VantaroAdTest, StubAnswersAndLogLines) {
    platform::Component host;
    // Each row names the one line its call must log and the level it must have. TrackEvent joins
    // name and value as "level_end: won", and the game-days variant puts a number straight after
    // the value, giving "won0" here.
    const struct {
        const char* line;  // nullptr: nothing logged
        platform::LogLevel level;
        std::function<void()> call;
    } cases[] = {
        {"SDK Initialize", platform::LogLevel::Info, [&] { ad.Initialize(); }},
        {"LevelCompleteAnalysis", platform::LogLevel::Info, [&] { ad.LevelCompleteAnalysis(); }},
        {"LevelFailedAnalysis", platform::LogLevel::Info, [&] { ad.LevelFailedAnalysis(); }},
        {"LevelRestartAnalysis", platform::LogLevel::Info, [&] { ad.LevelRestartAnalysis(); }},
        {"LevelStartedAnalysis", platform::LogLevel::Info, [&] { ad.LevelStartedAnalysis(); }},
        {"VantaroAd.ShowPrivacyDialog is not implemented", platform::LogLevel::Error, [&] { ad.ShowPrivacyDialog(); }},
        {"VantaroAd.ReviewRate is not implemented", platform::LogLevel::Error, [&] { ad.ReviewRate(host); }},
        {"level_end: won", platform::LogLevel::Info, [&] { ad.TrackEvent("level_end", "won"); }},
        {"level_end: won0", platform::LogLevel::Info, [&] { ad.TrackEventWithGameDays("level_end", "won"); }},
        {nullptr, platform::LogLevel::Info, [&] {
             ad.ShowSplashAd();
             ad.ShowInterstitial();
             ad.LoadSplashAd();
             ad.LoadBannerAd();
             ad.LoadInterstitialAd();
             // These callbacks fail the test if they run, so loading must report neither success
             // nor failure.
             ad.LoadRewardedVideo([] { ADD_FAILURE(); }, [] { ADD_FAILURE(); });
             ad.ShowUserAgreement();
             ad.ShowPrivacyPolicy();
             ad.ABTestBonusbossAnalysis(0);
             ad.ShowPolicyDialog([](bool) { ADD_FAILURE(); });
             ad.InitMediation();
             EXPECT_FALSE(ad.IsRewardVideoReady());
             EXPECT_FALSE(ad.IsPrivacyReady());
             EXPECT_TRUE(ad.IsUserAgreePolicy());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "silent");
        // A new capture for each row keeps one call's lines out of the next row's count.
        LogCapture log;
        c.call();
        if (c.line) {
            // This has to be an ASSERT, because the checks below index the first line.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text, c.line);
            EXPECT_EQ(log.Lines()[0].level, c.level);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(VantaroAdTest, RemoteConfigIsANewRecordEachCall) {
    RConfig first = ad.LoadRemoteConfig();
    EXPECT_EQ(first.bonusboss, 1);
    // Changing the first record to 0 must not show in the second call, which still answers 1.
    first.bonusboss = 0;
    EXPECT_EQ(ad.LoadRemoteConfig().bonusboss, 1);
}

TEST_F(VantaroAdTest, PhoneStateIsAskedForOnlyUntilGranted) {
    LogCapture log;
    platform::Os::GrantPermissions(false);
    ad.requestReadPhoneState();
    EXPECT_EQ(log.Count("permission android.permission.READ_PHONE_STATE denied"), 1);
    platform::Os::GrantPermissions(true);
    ad.requestReadPhoneState();
    EXPECT_TRUE(platform::Os::PermissionGranted(VantaroAd::kPhoneStatePermission));
    ad.requestReadPhoneState();
    // The shorter text matches denied and granted lines alike: one from the refusal and one from
    // the grant make 2, so the third request logged nothing.
    EXPECT_EQ(log.Count("permission android.permission.READ_PHONE_STATE"), 2);
}

TEST_F(VantaroAdTest, AdvertUnitIdsComeFromTheAccountSettings) {
    platform::AdSettings::Load(GYRE_SOURCE_DIR "/content/settings/services.json");
    const platform::AdSettings settings = platform::AdSettings::Current();
    EXPECT_EQ(ad.androidSplashAdUnitID(), settings.vantaroSplashUnitId);
    EXPECT_EQ(ad.androidBannerAdUnitID(), settings.vantaroBannerUnitId);
    EXPECT_EQ(ad.androidRewardedVideoAdUnitID(), settings.vantaroRewardedVideoUnitId);
    EXPECT_EQ(ad.androidInterstitialAdUnitID(), settings.vantaroInterstitialUnitId);
    std::string why;
    // The id is replaced after ad was built and already asked once, which shows that it is looked
    // up on each call and not remembered.
    ASSERT_TRUE(platform::AdSettings::Set("vantaroBannerUnitId", "00000000-1111-2222-3333-444444444444", why));
    EXPECT_EQ(ad.androidBannerAdUnitID(), "00000000-1111-2222-3333-444444444444");
}

}  // namespace
}  // namespace gyre::testing
