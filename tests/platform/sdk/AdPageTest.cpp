/*
 * Follows rewarded videos through the one advert page, which is reached by static calls and shared
 * by the whole process. A shown video moves the page from Playing to Ended to Hidden, while
 * listeners record what is reported to them. In headless mode the page closes itself; in windowed
 * mode the tests work its controls and have to close it before another video can be shown. Events
 * are compared after Settle, so that the callbacks have arrived.
 */
#include "platform/sdk/AdPage.h"

#include "platform/log/Log.h"
#include "platform/sdk/AdSlot.h"
#include "platform/sdk/FastAdNetwork.h"
#include "platform/sdk/RecordingAdListeners.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

using platform::AdPage;
using platform::AdPagePhase;
using platform::AdSettings;
using Events = std::vector<std::string>;

class AdPageTest : public FastAdNetwork {
protected:
    // A loaded video with recording listeners for its play and its repeated play.
    std::shared_ptr<platform::RewardVideoAd> LoadVideo(bool withAgainListener = true) {
        // Without the second listener a null is passed on, which is how a video comes to offer no
        // repeated play.
        return FastAdNetwork::LoadVideo(play, withAgainListener ? again : nullptr);
    }
    // Static, so the lambdas given to Until can call it without capturing anything.
    static bool PhaseIs(AdPagePhase phase) { return AdPage::View().phase == phase; }

    std::shared_ptr<RecordingPlayListener> play = std::make_shared<RecordingPlayListener>();
    std::shared_ptr<RecordingPlayListener> again = std::make_shared<RecordingPlayListener>();
};

TEST_F(AdPageTest, HeadlessPlayRunsToItsEndAndClosesItself) {
    const auto ad = LoadVideo();
    platform::LogCapture log;
    ad->ShowRewardVideoAd();
    // The page is already playing when the show call returns; no waiting is needed for the phase,
    // unlike for the events.
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Playing);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(play->Events(), (Events{"show", "complete", "verify yes 1 reward", "arrived yes user123", "close"}));
    EXPECT_TRUE(again->Events().empty());
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Hidden);
    EXPECT_TRUE(log.Contains("advert page: rewarded video on screen"));
    EXPECT_TRUE(log.Contains("advert page closed"));

    // A video plays once.
    ad->ShowRewardVideoAd();
    ASSERT_TRUE(Settle());
    // Still the 5 events of the first play: the refused second show reports nothing to the
    // listener and leaves just a log line.
    EXPECT_EQ(play->Size(), 5u);
    EXPECT_EQ(log.Count("shown already"), 1);
}

TEST_F(AdPageTest, OutcomeOfAPlayFollowsTheNetworkSettings) {
    // Rates of 0 and 1 leave nothing to chance, so each row has one certain outcome. A video error
    // skips completion and reward, but close still comes.
    const struct {
        const char* name;
        double verifyRate;
        double errorRate;
        Events events;
    } cases[] = {
        {"verified", 1, 0, {"show", "complete", "verify yes 1 reward", "arrived yes user123", "close"}},
        {"not verified", 0, 0, {"show", "complete", "verify no 1 reward", "arrived no user123", "close"}},
        {"video error", 1, 1, {"show", "video error", "close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // LoadVideo hands over whatever play points to at that time, so it must be replaced before
        // loading or events of earlier rows would be mixed in.
        play = std::make_shared<RecordingPlayListener>();
        Change([&](AdSettings& s) {
            s.verifyRate = c.verifyRate;
            s.videoErrorRate = c.errorRate;
        });
        LoadVideo()->ShowRewardVideoAd();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(play->Events(), c.events);
    }
}

TEST_F(AdPageTest, WindowedPageCountsDownThenWaitsForItsCloseControl) {
    platform::RunMode::IsHeadless(false);
    Change([](AdSettings& s) {
        // One second bounds the countdown checked below, and the -1 on the next line goes with a
        // page that offers no skipping.
        s.videoSeconds = 1;
        s.skippableAfter = -1;
    });
    const auto ad = LoadVideo();
    ad->ShowRewardVideoAd();
    const auto playing = AdPage::View();
    EXPECT_EQ(playing.phase, AdPagePhase::Playing);
    EXPECT_EQ(playing.play, 1);
    EXPECT_GT(playing.secondsLeft, 0.0);
    EXPECT_LE(playing.secondsLeft, 1.0);
    EXPECT_FALSE(playing.canClose);
    EXPECT_FALSE(playing.canSkip);
    // Refused controls return false and must also report nothing: the event list further down has
    // no trace of these three calls, while the click on the bar does appear.
    EXPECT_FALSE(AdPage::Close());
    EXPECT_FALSE(AdPage::Skip());
    EXPECT_FALSE(AdPage::PlayAgain());
    EXPECT_TRUE(AdPage::ClickDownloadBar());

    // Another video cannot cover this one.
    platform::LogCapture log;
    const auto other = std::make_shared<RecordingPlayListener>();
    auto second = std::make_shared<platform::RewardVideoAd>(platform::AdSlot{}, std::map<std::string, std::string>{});
    second->SetRewardAdInteractionListener(other, true);
    second->ShowRewardVideoAd();
    EXPECT_EQ(log.Count("another advert is on screen"), 1);

    // Ended is a state of the page and says nothing about the callbacks, hence the separate Settle
    // before the events are compared.
    ASSERT_TRUE(Until([] { return PhaseIs(AdPagePhase::Ended); }));
    ASSERT_TRUE(Settle());
    const auto ended = AdPage::View();
    EXPECT_TRUE(ended.canClose);
    EXPECT_TRUE(ended.canPlayAgain);
    EXPECT_EQ(ended.secondsLeft, 0.0);
    EXPECT_EQ(play->Events(), (Events{"show", "bar click", "complete", "verify yes 1 reward", "arrived yes user123"}));

    EXPECT_TRUE(AdPage::Close());
    // The first call has already closed the page, so a repeated one finds nothing to close.
    EXPECT_FALSE(AdPage::Close());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(play->Events().back(), "close");
    EXPECT_TRUE(other->Events().empty());
    EXPECT_TRUE(PhaseIs(AdPagePhase::Hidden));
}

TEST_F(AdPageTest, RepeatedPlayReportsToItsOwnListenerOnce) {
    platform::RunMode::IsHeadless(false);
    LoadVideo()->ShowRewardVideoAd();
    ASSERT_TRUE(Until([] { return PhaseIs(AdPagePhase::Ended); }));
    ASSERT_TRUE(AdPage::PlayAgain());
    EXPECT_EQ(AdPage::View().play, 2);
    ASSERT_TRUE(Until([] { return PhaseIs(AdPagePhase::Ended); }));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(AdPage::View().canPlayAgain);
    EXPECT_FALSE(AdPage::PlayAgain());
    ASSERT_TRUE(AdPage::Close());
    ASSERT_TRUE(Settle());
    // The first play has no close, because the page stayed open for the second. The one closing is
    // reported to the listener of the play then on the page.
    EXPECT_EQ(play->Events(), (Events{"show", "complete", "verify yes 1 reward", "arrived yes user123"}));
    EXPECT_EQ(again->Events(), (Events{"show", "complete", "verify yes 1 reward", "arrived yes user123", "close"}));
}

TEST_F(AdPageTest, NoRepeatedPlayWithoutItsListenerOrAfterASkip) {
    platform::RunMode::IsHeadless(false);
    LoadVideo(false)->ShowRewardVideoAd();
    ASSERT_TRUE(Until([] { return PhaseIs(AdPagePhase::Ended); }));
    EXPECT_FALSE(AdPage::View().canPlayAgain);
    // The page must be free again before the next video, since a video on screen keeps another
    // from being shown.
    ASSERT_TRUE(AdPage::Close());

    // A long video makes sure that the skip falls within the play and not after its end.
    Change([](AdSettings& s) { s.videoSeconds = 30; });
    LoadVideo()->ShowRewardVideoAd();
    ASSERT_TRUE(AdPage::View().canSkip);
    ASSERT_TRUE(AdPage::Skip());
    const auto skipped = AdPage::View();
    EXPECT_TRUE(skipped.canClose);
    // This video does have a listener for a repeated play, so it is the skip that rules one out.
    EXPECT_FALSE(skipped.canPlayAgain);
    ASSERT_TRUE(AdPage::Close());
    ASSERT_TRUE(Settle());
    const Events events = play->Events();
    // Both videos report to the same play listener: 5 events from the one that ran to its end and
    // 3 from the skipped one, of which the last 3 are compared.
    ASSERT_EQ(events.size(), 5u + 3u);
    EXPECT_EQ(Events(events.end() - 3, events.end()), (Events{"show", "skipped", "close"}));
}

}  // namespace
}  // namespace gyre::testing
