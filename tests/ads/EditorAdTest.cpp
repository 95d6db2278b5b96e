/*
 * Checks the editor's advert back end by what it logs and when it runs its actions. One test walks
 * a table of calls, each against a fresh log capture; the other follows the order of a rewarded
 * video's log line, its grant and the return of the call. No network or frame stepping is
 * involved, because the back end answers inside the call.
 */
#include "ads/EditorAd.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

#include <gtest/gtest.h>

namespace gyre {
namespace {

using platform::LogCapture;

TEST(EditorAdTest, EachCallWritesItsOneLine) {
    EditorAd ad;
    platform::Component host;
    // Some rows check a return value inside their own call, so one loop serves both the logging
    // and the silent calls. A row with a null line demands that nothing at all is logged.
    const struct {
        const char* line;  // nullptr: the call writes nothing
        std::function<void()> call;
    } cases[] = {
        {"Initialize Analysis and Advertisement", [&] { ad.Initialize(); }},
        {"ShowSplashAd", [&] { ad.ShowSplashAd(); }},
        {"ShowInterstitial", [&] { ad.ShowInterstitial(); }},
        {"LoadSplashAd", [&] { ad.LoadSplashAd(); }},
        {"LoadBannerAd", [&] { ad.LoadBannerAd(); }},
        {"LoadInterstitialAd", [&] { ad.LoadInterstitialAd(); }},
        {"LevelCompleteAnalysis", [&] { ad.LevelCompleteAnalysis(); }},
        {"LevelFailedAnalysis", [&] { ad.LevelFailedAnalysis(); }},
        {"LevelRestartAnalysis", [&] { ad.LevelRestartAnalysis(); }},
        {"LevelStartedAnalysis", [&] { ad.LevelStartedAnalysis(); }},
        {"ShowPrivacyDialog", [&] { ad.ShowPrivacyDialog(); }},
        {"ReviewRate", [&] { ad.ReviewRate(host); }},
        {"ABTestBonusbossAnalysis", [&] { ad.ABTestBonusbossAnalysis(2); }},
        {nullptr, [&] { ad.ShowUserAgreement(); }},
        {nullptr, [&] { ad.ShowPrivacyPolicy(); }},
        {nullptr, [&] { EXPECT_FALSE(ad.IsRewardVideoReady()); }},
        {nullptr, [&] { EXPECT_FALSE(ad.IsPrivacyReady()); }},
        {nullptr, [&] { EXPECT_TRUE(ad.IsUserAgreePolicy()); }},
        {nullptr, [&] { EXPECT_EQ(ad.LoadRemoteConfig().bonusboss, 1); }},
        {nullptr, [&] { ad.ShowPolicyDialog([](bool) { ADD_FAILURE() << "the policy action is not invoked"; }); }},
        {nullptr, [&] { ad.requestReadPhoneState(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "silent");
        // Made anew for each row, so lines of earlier calls don't count.
        LogCapture log;
        c.call();
        if (c.line) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text, c.line);
            EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Info);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(EditorAdTest, RewardedVideoIsGrantedBeforeTheCallReturns) {
    EditorAd ad;
    LogCapture log;
    std::vector<std::string> order;
    // The action records how many lines exist when it runs, so "granted after 1 line" shows that
    // the log line comes before the grant, and its place before "returned" shows that the grant is
    // synchronous.
    ad.ShowRewardedVideo(BaseAd::Revive, [&] {
        order.push_back("granted after " + std::to_string(log.Lines().size()) + " line");
    });
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"granted after 1 line", "returned"}));
    EXPECT_EQ(log.Lines().at(0).text, "ShowRewardedVideo");

    int loaded = 0;
    ad.LoadRewardedVideo([&] { ++loaded; }, [] { ADD_FAILURE() << "loads never fail"; });
    // Read straight after the call, with no waiting: the success action has already run.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log.Lines().at(1).text, "LoadRewardedVideo");
    // Empty actions are allowed.
    ad.ShowRewardedVideo(BaseAd::CoinX3, nullptr);
    ad.LoadRewardedVideo(nullptr, nullptr);
}

}  // namespace
}  // namespace gyre
