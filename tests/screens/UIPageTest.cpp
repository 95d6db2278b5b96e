/*
 * Checks when a page's state, sound and events change as it is shown and hidden. In and Out each
 * start a wait in game time; at its end the state is set, the sound plays and the event fires,
 * unless a later call has cancelled it. After a hide a further wait can deactivate the object, and
 * In cancels that too. The fixture's listeners append to one list, so the tests can move time on
 * and compare the order of events.
 */
#include "screens/UIPage.h"

#include <gtest/gtest.h>

#include "audio/AudioTest.h"

namespace gyre::testing {
namespace {

// A page with a show sound and a hide sound (two-second tones, so each play stays counted) and
// listeners that write what happened, in order.
class UIPageTest : public AudioTest {
protected:
    UIPageTest() {
        content.Write("data/Page In.json", R"({"type": "AudioData", "clips": ["audio:Tone Long 1"], "name": "Page In"})");
        content.Write("data/Page Out.json", R"({"type": "AudioData", "clips": ["audio:Tone Long 1"], "name": "Page Out"})");
        page = &host.Add<UIPage>();
        page->audioIn.name = "Page In";
        page->audioOut.name = "Page Out";
        page->onIn.AddListener([this] { heard.push_back("onIn"); });
        page->onOut.AddListener([this] { heard.push_back("onOut"); });
        Frames(1);
        AudioCenter::Instance();
    }
    int Playing() {
        const AudioCenter* center = AudioCenter::Instance();
        // A unit not in the idle list is in use. The tones last two seconds, so the count has to
        // be read within that time of the play.
        return static_cast<int>(center->audioUnits.size() - center->idleAudioUnits.size());
    }

    // Members are initialised before the constructor body runs, so the page can be added to this
    // object there.
    platform::SceneObject& host = world.CreateObject("Page Pause");
    UIPage* page = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(UIPageTest, InAfterItsDelayInGameTimeThenTheSoundAndTheEvent) {
    page->delayIn = 0.5f;
    page->In();
    // 0.4 of the 0.5 seconds pass, the two paused seconds add nothing, and the 0.15 after them
    // make 0.55, just past the delay.
    Seconds(0.4f);
    EXPECT_FALSE(page->State());
    EXPECT_TRUE(heard.empty());
    world.time().timeScale(0);
    Seconds(2);
    EXPECT_FALSE(page->State()) << "the pause holds the show";
    world.time().timeScale(1);
    Seconds(0.15f);
    EXPECT_TRUE(page->State());
    EXPECT_EQ(heard, Heard{"onIn"});
    EXPECT_EQ(Playing(), 1);
}

TEST_F(UIPageTest, InDuringAPendingHideCancelsIt) {
    page->State(true);
    Frames(1);
    // The page is shown only to set the scene; its onIn is dropped so that the list holds what
    // follows.
    heard.clear();
    page->delayOut = 0.5f;
    page->delayIn = 0.3f;
    page->Out();
    Seconds(0.25f);
    // Comes 0.25 seconds into the hide's 0.5. The next look, at 0.45, is before the show's own
    // delay ends at 0.55; the last, at 0.95, is past both.
    page->In();
    EXPECT_TRUE(page->State());
    Seconds(0.2f);
    EXPECT_TRUE(page->State());
    EXPECT_TRUE(heard.empty());
    Seconds(0.5f);
    EXPECT_TRUE(page->State());
    EXPECT_EQ(heard, Heard{"onIn"}) << "no onOut, ever";
}

TEST_F(UIPageTest, InDuringTheDeactivationWaitKeepsTheObjectActive) {
    page->disactiveWhenOut = true;
    page->delayDisactive = 1;
    // With no delay the hide completes on the next frame and the one-second wait for deactivation
    // begins; the In below falls inside it, and two more seconds outlast it.
    page->Out();
    Seconds(0.5f);
    EXPECT_FALSE(page->State());
    EXPECT_EQ(heard, Heard{"onOut"});
    page->In();
    Seconds(2);
    EXPECT_TRUE(host.activeSelf());
    EXPECT_TRUE(page->State());

    page->Out();
    Seconds(1.2f);
    EXPECT_FALSE(host.activeSelf()) << "without an In, the wait ends in deactivation";
}

TEST_F(UIPageTest, OutDuringAPendingShowKeepsTheStateUntilTheHideCompletes) {
    page->delayIn = 0.5f;
    page->delayOut = 0.5f;
    page->In();
    Seconds(0.25f);
    page->Out();
    // Now at 0.65: the show would have ended at 0.5 but was replaced, and the hide is due at 0.75.
    Seconds(0.4f);
    EXPECT_FALSE(page->State());
    EXPECT_TRUE(heard.empty()) << "the show never completed";

    // Sets the state at once, and also starts a delayed onIn that the In and Out below replace, so
    // only onOut is heard. The hide is again due at 0.75, between the looks at 0.65 and 0.85.
    page->State(true);
    Frames(1);
    heard.clear();
    page->delayIn = 0.5f;
    page->In();
    Seconds(0.25f);
    page->Out();
    Seconds(0.4f);
    EXPECT_TRUE(page->State()) << "unchanged while hiding";
    Seconds(0.2f);
    EXPECT_FALSE(page->State());
    EXPECT_EQ(heard, Heard{"onOut"});
}

TEST_F(UIPageTest, WritingStateTrueSetsItAtOnceBeforeTheDelay) {
    page->delayIn = 1;
    page->State(true);
    EXPECT_TRUE(page->State());
    EXPECT_TRUE(heard.empty());
    Seconds(1.1f);
    EXPECT_EQ(heard, Heard{"onIn"});
}

TEST_F(UIPageTest, InThenOutInOneFrameLeavesOnlyTheHide) {
    page->In();
    // No frame has run since the In, so even its zero delay has not completed and it can still be
    // dropped.
    page->Out();
    Frames(2);
    EXPECT_FALSE(page->State());
    EXPECT_EQ(heard, Heard{"onOut"});
    EXPECT_EQ(Playing(), 1) << "only the hide sound";
}

// A zero delay completes on the next frame even while the game is paused.
TEST_F(UIPageTest, AZeroDelayCompletesNextFrameWhatever) {
    world.time().timeScale(0);
    page->In();
    EXPECT_FALSE(page->State());
    Frames(1);
    EXPECT_TRUE(page->State());
}

TEST_F(UIPageTest, ShowingAShownPageRepeatsItsSoundAndEvent) {
    page->In();
    Frames(1);
    page->In();
    Frames(1);
    EXPECT_EQ(heard, (Heard{"onIn", "onIn"}));
    EXPECT_EQ(Playing(), 2);
}

TEST_F(UIPageTest, ActiveWhenInWakesAnInactivePageAndOnOutHandlersMayShowItAgain) {
    page->activeWhenIn = true;
    page->disactiveWhenOut = true;
    page->delayDisactive = 0.2f;
    host.SetActive(false);
    page->In();
    EXPECT_TRUE(host.activeSelf());
    Frames(1);
    EXPECT_TRUE(page->State());
    bool again = true;
    page->onOut.AddListener([&] {
        // Runs while the hide is completing, so this show has to win over the 0.2-second
        // deactivation wait. The flag limits it to one.
        if (again) page->In();
        again = false;
    });
    page->Out();
    Seconds(0.5f);
    EXPECT_TRUE(host.activeSelf()) << "the In from onOut cancelled the deactivation";
    EXPECT_TRUE(page->State());
}

TEST_F(UIPageTest, TriggerInOnStartFiresOnInOnlyAndLeavesTheState) {
    platform::SceneObject& o = world.CreateObject("Page Home");
    // Inactive while it is set up, so that the flag and the listener are in place when the page
    // starts.
    o.SetActive(false);
    auto& home = o.Add<UIPage>();
    home.triggerInOnStart = true;
    int ins = 0;
    home.onIn.AddListener([&] { ++ins; });
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(ins, 1);
    EXPECT_FALSE(home.State());
    EXPECT_EQ(Playing(), 0);
}

}  // namespace
}  // namespace gyre::testing
