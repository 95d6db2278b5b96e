/*
 * Drives the network advert back end against a simulated network with short times and adjustable
 * failure rates. Results arise on the network's thread and are normally posted to the game thread,
 * so a test must wait before it checks: WaitUntilIdle waits for the network alone, while Settle
 * also lets the posted work run. The usual path is Initialize, load, show, then a reward that runs
 * the caller's action and starts the next load. Tests that act on the advert page turn headless
 * mode off; otherwise the page closes by itself.
 */
#include "ads/NetworkAd.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/FastAdNetwork.h"

#include <gtest/gtest.h>

#include <thread>

namespace gyre::testing {
namespace {

using platform::AdPage;
using platform::AdPagePhase;
using platform::AdSettings;
using platform::LogCapture;

class NetworkAdTest : public FastAdNetwork {
protected:
    // The flag is static, so a test that clears it would change the tests after it.
    ~NetworkAdTest() override { NetworkAd::callbackOnMainThread = true; }

    // A completion action that counts its grants and checks it runs on this (the game) thread.
    std::function<void()> Grant(int& count) {
        // The thread is noted when Grant is called, so call it on the game thread. The counter is
        // held by reference and must outlive the action.
        return [&count, game = std::this_thread::get_id()] {
            EXPECT_EQ(std::this_thread::get_id(), game);
            ++count;
        };
    }
    // Loads finish on another thread, so readiness is polled rather than read once.
    bool Ready() { return Until([&] { return ad->IsRewardVideoReady(); }); }
    static bool PageIs(AdPagePhase phase) {
        return Until([phase] { return AdPage::View().phase == phase; });
    }
    // The lines written so far that contain `fragment`, in order (read only while the network is settled).
    static std::vector<std::string> LinesWith(const LogCapture& log, std::string_view fragment) {
        std::vector<std::string> found;
        for (const auto& line : log.Lines()) {
            if (line.text.find(fragment) != std::string::npos) found.push_back(line.text);
        }
        return found;
    }

    // Each test gets its own back end, not yet initialised.
    std::shared_ptr<NetworkAd> ad = NetworkAd::Create();
};

TEST_F(NetworkAdTest, ShowingBeforeAnyLoadLogsStartsOneLoadAndGrantsNothing) {
    ad->Initialize();
    LogCapture log;
    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::Revive, Grant(granted));
    ASSERT_TRUE(Settle());
    // The load this request started succeeds, yet the request is not played afterwards: the player
    // has to ask again.
    EXPECT_EQ(granted, 0);
    ASSERT_EQ(LinesWith(log, "请先加载广告").size(), 1u);
    EXPECT_EQ(log.Lines().front().text, "请先加载广告");
    EXPECT_EQ(log.Lines().front().level, platform::LogLevel::Error);
    EXPECT_EQ(LinesWith(log, "OnRewardVideoAdLoad on main thread").size(), 1u);
    EXPECT_TRUE(ad->IsRewardVideoReady());
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Hidden);
}

TEST_F(NetworkAdTest, WithCallbacksOnTheGameThreadEveryChangeWaitsForTheGameThread) {
    LogCapture log;
    ad->Initialize();
    // Both actions fail the test if they run, whatever the load's outcome.
    ad->LoadRewardedVideo([] { ADD_FAILURE() << "the load actions are never invoked"; },
                          [] { ADD_FAILURE() << "the load actions are never invoked"; });
    // The load result is posted: until the game thread runs it, nothing has changed.
    ASSERT_TRUE(platform::AdSdk::WaitUntilIdle(5));
    // The network has finished, so the result now sits in the game thread's queue; only Drain
    // makes the video ready.
    EXPECT_GT(platform::MainThread::Pending(), 0u);
    EXPECT_FALSE(ad->IsRewardVideoReady());
    platform::MainThread::Drain();
    EXPECT_TRUE(ad->IsRewardVideoReady());

    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::CoinX3, Grant(granted));
    // The page is up as soon as the call returns, before any posted work has run.
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Playing);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Hidden);

    EXPECT_EQ(LinesWith(log, "SDK初始化"), (std::vector<std::string>{"SDK初始化成功TrueSDK初始化成功信息app 5400123 ready"}));
    const auto main = LinesWith(log, "main thread: ");
    EXPECT_GE(main.size(), 6u);  // load and two cached lines, for the first load and the one after the reward
    for (const auto& line : main) EXPECT_TRUE(line.ends_with("main thread: True")) << line;
    const auto load = LinesWith(log, "OnRewardVideoAdLoad info:");
    // One load is the explicit one, the other is started by the reward. Only the second reports
    // that it came from a preload.
    ASSERT_EQ(load.size(), 2u);
    EXPECT_TRUE(load[0].starts_with("OnRewardVideoAdLoad info:  expireTimestamp=1")) << load[0];
    EXPECT_TRUE(load[0].ends_with(",materialMetaIsFromPreload=false")) << load[0];
    EXPECT_TRUE(load[1].ends_with(",materialMetaIsFromPreload=true")) << load[1];
    EXPECT_EQ(LinesWith(log, "rewardVideoAd"), (std::vector<std::string>{"rewardVideoAd show", "rewardVideoAd complete",
                                                                          "rewardVideoAd close"}));
    EXPECT_EQ(LinesWith(log, "verify:"), (std::vector<std::string>{"verify:True amount:1 name:reward"}));
    // The load after the reward has delivered the next video.
    EXPECT_TRUE(ad->IsRewardVideoReady());
}

TEST_F(NetworkAdTest, UnverifiedRewardGrantsNothingButStartsTheNextLoad) {
    // At rate 0 the network still reports a reward for the finished video, but never a verified
    // one.
    Change([](AdSettings& s) { s.verifyRate = 0; });
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Ready());
    // Captured after the first load, so the single load line counted below belongs to the reload.
    LogCapture log;
    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::RefreshCard, Grant(granted));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(LinesWith(log, "verify:"), (std::vector<std::string>{"verify:False amount:1 name:reward"}));
    EXPECT_EQ(LinesWith(log, "OnRewardVideoAdLoad on main thread").size(), 1u);
    EXPECT_TRUE(ad->IsRewardVideoReady());
}

TEST_F(NetworkAdTest, OnlyTheLatestRequestsActionCanBeGranted) {
    // The page now stays until Close is called, which leaves time for a second request during the
    // video.
    platform::RunMode::IsHeadless(false);
    ad->Initialize();
    int first = 0;
    int second = 0;
    // Neither request finds a video; each starts a load.
    ad->ShowRewardedVideo(BaseAd::ExtraCard, Grant(first));
    ad->ShowRewardedVideo(BaseAd::ExtraCard, Grant(second));
    ASSERT_TRUE(Ready());
    int third = 0;
    int fourth = 0;
    // The second of two requests made while the video is on screen replaces the first's action.
    ad->ShowRewardedVideo(BaseAd::StoreGet, Grant(third));
    ad->ShowRewardedVideo(BaseAd::StoreGet, Grant(fourth));
    ASSERT_TRUE(PageIs(AdPagePhase::Ended));
    ASSERT_TRUE(Settle());
    // Counts can't be negative, so a sum of 0 means that none of the three ran.
    EXPECT_EQ(first + second + third, 0);
    EXPECT_EQ(fourth, 1);
    AdPage::Close();
    ASSERT_TRUE(Settle());
}

TEST_F(NetworkAdTest, ReadinessAfterTheVideoIsClosed) {
    platform::RunMode::IsHeadless(false);
    ad->Initialize();
    const struct {
        const char* name;
        bool skip;
        double reloadSeconds;  // the load after a verified reward
        bool readyAfterClose;
        bool readyLater;
    } cases[] = {
        // A skipped video is not rewarded, so nothing reloads: the shown video is forgotten for good.
        {"skipped", true, 0.005, false, false},
        // The next load is still on its way when the player closes the page.
        {"closed before the next load", false, 1.0, false, true},
        // The next video arrived while the rewarded one was on screen; closing keeps it.
        {"closed after the next load", false, 0.005, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the quick load, since the row before may have left it at one second.
        Change([](AdSettings& s) { s.loadSeconds = 0.005; });
        // The skipped row leaves no video, so the second row loads one; the second row ends with
        // its reload delivered, so the third starts ready.
        if (!ad->IsRewardVideoReady()) ad->LoadRewardedVideo({}, {});
        ASSERT_TRUE(Ready());
        // Changed only once a video is ready, so the new load time applies to the reload. A
        // 30-second video can't end before Skip is called.
        Change([&](AdSettings& s) {
            s.loadSeconds = c.reloadSeconds;
            s.videoSeconds = c.skip ? 30 : 0.01;
        });
        int granted = 0;
        ad->ShowRewardedVideo(BaseAd::WeaponUnlock, Grant(granted));
        if (c.skip) {
            ASSERT_TRUE(AdPage::Skip());
        } else {
            ASSERT_TRUE(PageIs(AdPagePhase::Ended));
            ASSERT_TRUE(Until([&] { return granted == 1; }));
        }
        if (c.readyAfterClose) {
            ASSERT_TRUE(Ready());
        }
        ASSERT_TRUE(AdPage::Close());
        // Waits for posted work only. Settle would also sit out the one-second reload, and the
        // second row could no longer see the moment with no video.
        ASSERT_TRUE(Until([] { return platform::MainThread::Pending() == 0; }));
        EXPECT_EQ(ad->IsRewardVideoReady(), c.readyAfterClose);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ad->IsRewardVideoReady(), c.readyLater);
        EXPECT_EQ(granted, c.skip ? 0 : 1);
    }
}

TEST_F(NetworkAdTest, RepeatedInitialisationReinitialisesAndTakesTheCallingThread) {
    LogCapture log;
    ad->Initialize();
    ad->Initialize();
    // Both calls are made before any result is handled, and each still reports its own success.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LinesWith(log, "SDK初始化成功True").size(), 2u);
    const int game = NetworkAd::mainThreadId();
    EXPECT_EQ(game, NetworkAd::ManagedThreadId());

    // Initialised from another thread, the game thread's callbacks no longer count as the main thread's.
    std::thread([&] { ad->Initialize(); }).join();
    EXPECT_NE(NetworkAd::mainThreadId(), game);
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Settle());
    // The callback still runs on the game thread, but the line compares it with the last
    // initialising thread, hence False.
    EXPECT_EQ(LinesWith(log, "OnRewardVideoAdLoad on main thread: "),
              (std::vector<std::string>{"OnRewardVideoAdLoad on main thread: False"}));
    ad->Initialize();
    EXPECT_EQ(NetworkAd::mainThreadId(), game);
    ASSERT_TRUE(Settle());
    // Two calls at the start, one from the other thread and one here make four.
    EXPECT_EQ(LinesWith(log, "SDK初始化成功True").size(), 4u);
}

TEST_F(NetworkAdTest, FailuresAreLoggedOnlyAndLoadsAreStillTried) {
    // The failed start doesn't block the load that follows: it is sent and comes back with its own
    // error.
    Change([](AdSettings& s) { s.initSucceeds = false; });
    LogCapture log;
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LinesWith(log, "SDK初始化"),
              (std::vector<std::string>{"SDK初始化失败FalseSDK初始化失败信息the network could not be reached"}));
    EXPECT_EQ(LinesWith(log, "OnRewardError"),
              (std::vector<std::string>{"OnRewardError: the SDK failed to initialise  on main thread: True"}));

    // The start now succeeds and no load is filled, so the second error has a different cause from
    // the first.
    Change([](AdSettings& s) {
        s.initSucceeds = true;
        s.fillRate = 0;
    });
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LinesWith(log, "OnRewardError").back(), "OnRewardError: no ad to fill the request  on main thread: True");
    EXPECT_FALSE(ad->IsRewardVideoReady());
    EXPECT_EQ(LinesWith(log, "OnRewardError").size(), 2u);  // nothing retries

    // A video that breaks off grants nothing and starts no load.
    Change([](AdSettings& s) {
        // Every load is filled again, so Ready must pass first; the failure then comes from the
        // play and not from the load.
        s.fillRate = 1;
        s.videoErrorRate = 1;
    });
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Ready());
    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::Revive, Grant(granted));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(LinesWith(log, "rewardVideoAd error").size(), 1u);
    // The broken video is used up and nothing replaces it.
    EXPECT_FALSE(ad->IsRewardVideoReady());
}

TEST_F(NetworkAdTest, RepeatedPlayGrantsAgainAndLoadsAgain) {
    platform::RunMode::IsHeadless(false);
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    ASSERT_TRUE(Ready());
    // Begins after the first load, so the two load lines expected below are the reloads, one for
    // each reward.
    LogCapture log;
    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::CoinX3, Grant(granted));
    ASSERT_TRUE(PageIs(AdPagePhase::Ended));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(granted, 1);
    ASSERT_TRUE(AdPage::PlayAgain());
    ASSERT_TRUE(PageIs(AdPagePhase::Ended));
    ASSERT_TRUE(Settle());
    // The action survives its first grant: playing again rewards the same request a second time.
    EXPECT_EQ(granted, 2);
    ASSERT_TRUE(AdPage::Close());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LinesWith(log, "verify:True").size(), 2u);
    EXPECT_EQ(LinesWith(log, "OnRewardVideoAdLoad on main thread").size(), 2u);
    EXPECT_TRUE(ad->IsRewardVideoReady());
}

TEST_F(NetworkAdTest, WithCallbacksOnTheNetworkThreadOnlyTheLogLinesChange) {
    // Set before Initialize, so every callback of this test runs on the network's thread.
    NetworkAd::callbackOnMainThread = false;
    LogCapture log;
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    // The video is stored on the network's thread, without the game thread's help.
    ASSERT_TRUE(platform::AdSdk::WaitUntilIdle(5));
    EXPECT_TRUE(ad->IsRewardVideoReady());

    int granted = 0;
    ad->ShowRewardedVideo(BaseAd::Revive, Grant(granted));
    // The game thread's queue is deliberately not drained yet, which shows that the grant is
    // posted even in this mode.
    ASSERT_TRUE(platform::AdSdk::WaitUntilIdle(5));
    // The reward is the game's: it still waits for the game thread.
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(ad->IsRewardVideoReady());

    const auto main = LinesWith(log, "main thread: ");
    EXPECT_GE(main.size(), 6u);
    // The same lines as in the other mode, with only the reported thread changed.
    for (const auto& line : main) EXPECT_TRUE(line.ends_with("main thread: False")) << line;
    EXPECT_EQ(LinesWith(log, "rewardVideoAd"), (std::vector<std::string>{"rewardVideoAd show", "rewardVideoAd complete",
                                                                          "rewardVideoAd close"}));
    EXPECT_TRUE(LinesWith(log, "OnRewardError").empty());
}

// A run that asks for 100 rewarded videos in a row on a network that fills 70 % of its loads.
TEST_F(NetworkAdTest, HundredRequestsGrantExactlyTheVerifiedRewards) {
    Change([](AdSettings& s) {
        s.fillRate = 0.7;
        s.verifyRate = 0.8;
        s.videoSeconds = 0.002;
    });
    const auto run = [&] {
        // Applies the current settings anew, so the second run starts from the same seed as the
        // first.
        Use(AdSettings::Current());
        auto backEnd = NetworkAd::Create();
        // Watches the back end without owning it, for the check after the reset.
        const std::weak_ptr<NetworkAd> watch = backEnd;
        LogCapture log;
        int granted = 0;
        backEnd->Initialize();
        backEnd->LoadRewardedVideo({}, {});
        EXPECT_TRUE(Settle());
        for (int i = 0; i < 100; ++i) {
            backEnd->ShowRewardedVideo(BaseAd::CoinX3, Grant(granted));
            // Settling after each request finishes its reload, so requests don't overlap and the
            // outcome doesn't hang on timing.
            EXPECT_TRUE(Settle());
        }
        const auto shown = LinesWith(log, "rewardVideoAd show").size();
        // Each request either shows a video or logs that none is loaded, so the two counts add up
        // to 100.
        EXPECT_EQ(shown + LinesWith(log, "请先加载广告").size(), 100u);
        EXPECT_EQ(static_cast<std::size_t>(granted), LinesWith(log, "verify:True").size());
        EXPECT_EQ(shown, LinesWith(log, "verify:").size());
        EXPECT_EQ(shown, LinesWith(log, "rewardVideoAd close").size());
        // Both kinds of failure must have happened, or the equalities above would have been tested
        // on successes alone.
        EXPECT_FALSE(LinesWith(log, "OnRewardError: no ad to fill").empty());
        EXPECT_FALSE(LinesWith(log, "verify:False").empty());
        backEnd.reset();
        EXPECT_TRUE(watch.expired());  // nothing the network keeps holds the back end
        return granted;
    };
    const int granted = run();
    // About 100 x 0.7 = 70 requests find a video and 70 x 0.8 = 56 are verified; the bounds leave
    // wide room around that.
    EXPECT_GT(granted, 30);
    EXPECT_LT(granted, 90);
    EXPECT_EQ(run(), granted);  // the seed decides every fill and verification
}

TEST_F(NetworkAdTest, BackEndGoneBeforeItsResultsArriveIsNoFault) {
    ad->Initialize();
    ad->LoadRewardedVideo({}, {});
    // The load's result can't have been handled yet, because the game thread hasn't run its posted
    // work.
    ad.reset();
    LogCapture log;
    ASSERT_TRUE(Settle());
    // The late result finds no back end and is dropped without a line.
    EXPECT_TRUE(LinesWith(log, "OnRewardVideo").empty());
}

TEST_F(NetworkAdTest, EverythingButRewardedVideosIsAcceptedAndIgnored) {
    platform::Component host;
    // Initialize is never called here, so even its own messages can't appear and the log must stay
    // empty.
    LogCapture log;
    ad->ShowSplashAd();
    ad->ShowInterstitial();
    ad->LoadSplashAd();
    ad->LoadBannerAd();
    ad->LoadInterstitialAd();
    ad->LevelCompleteAnalysis();
    ad->LevelFailedAnalysis();
    ad->LevelRestartAnalysis();
    ad->LevelStartedAnalysis();
    ad->ShowUserAgreement();
    ad->ShowPrivacyPolicy();
    ad->ShowPrivacyDialog();
    ad->ReviewRate(host);
    ad->ABTestBonusbossAnalysis(1);
    ad->ShowPolicyDialog([](bool) { ADD_FAILURE() << "the policy action is not invoked"; });
    ad->requestReadPhoneState();
    EXPECT_FALSE(ad->IsPrivacyReady());
    EXPECT_TRUE(ad->IsUserAgreePolicy());
    EXPECT_FALSE(ad->IsRewardVideoReady());
    RConfig config = ad->LoadRemoteConfig();
    EXPECT_EQ(config.bonusboss, 1);
    // Changing the returned config must not affect what the next call returns.
    config.bonusboss = 0;
    EXPECT_EQ(ad->LoadRemoteConfig().bonusboss, 1);
    // Lets posted work run before the log is checked, so a late line would be caught too.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace gyre::testing
