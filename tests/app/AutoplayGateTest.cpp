/*
 * Runs the autoplay gate against the real-name form, the reminder and exit notices and the loading
 * page's agreement. The gate looks at the world and answers through the pointer, and the tests
 * then read the outcome from the stored values, the pages' state and the quit request. RunGate is
 * the shared loop, and its result tells a gate that finished from one that was still busy at the
 * limit.
 */
#include "app/AutoplayGate.h"

#include <gtest/gtest.h>

#include "compliance/ComplianceWorld.h"
#include "compliance/UIRealName.h"
#include "platform/content/SceneManager.h"
#include "platform/sdk/AntiAddictionSdk.h"
#include "screens/UILoading.h"
#include "screens/UIPage.h"

namespace gyre {
namespace {

// Autoplay's gate over the shipped screens, run each frame as the autoplay runs it.
class AutoplayGateTest : public testing::ComplianceWorld {
protected:
    ~AutoplayGateTest() override { platform::AntiAddictionSdk::Reset(); }
    // Frames until the gate reports nothing to answer (or `limit`); the frames it took.
    int RunGate(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            platform::Input::Current().BeginFrame();
            pointer.Run();
            // The gate looks before the world steps, so a return of 0 means that the very first
            // look found nothing to answer.
            const bool busy = gate.Run(world, pointer);
            world.Step(kFrame);
            if (!busy) return frame;
        }
        return limit;
    }
    AutoplayGate gate;
    AutoplayPointer pointer;
};

TEST_F(AutoplayGateTest, EntersAnAdultOrAMinorThroughTheForm) {
    for (const bool minor : {false, true}) {
        SCOPED_TRACE(minor ? "minor" : "adult");
        // Clearing the stored answers makes the second round ask for the form again.
        store().DeleteAll();
        gate.minor = minor;
        UIRealName* rn = UIRealName::Instance();
        ASSERT_NE(rn, nullptr);
        Frames(1);  // the page is asked for at the controller's start
        EXPECT_LT(RunGate(), 600);
        EXPECT_EQ(store().GetInt("RealNameIsType"), 1);
        EXPECT_EQ(store().GetInt("RealNameIsAdult"), minor ? 0 : 1);
        EXPECT_FALSE(rn->inputPage->object().activeInHierarchy());
        EXPECT_FALSE(platform::Os::QuitRequested());
        // The controller is destroyed so that the next round's Instance starts a new one over the
        // emptied store.
        world.Destroy(rn->object());
        Frames(1);
    }
}

TEST_F(AutoplayGateTest, ConfirmsTheReminderAndObeysTheExitNotice) {
    store().SetInt("RealNameIsType", 1);
    UIRealName* rn = UIRealName::Instance();
    ASSERT_NE(rn, nullptr);
    Frames(2);
    rn->TodayGameTimes(5100);
    rn->CheckGameTimeLength(false);
    EXPECT_LT(RunGate(), 600);
    EXPECT_FALSE(rn->reminderPopupPage->State());
    EXPECT_FALSE(platform::Os::QuitRequested());

    platform::LocalClock::Set({2028, 6, 14, 23, 0, 0});
    rn->CheckGameTimeLength(false);
    // The frame count is not checked here, since only the quit request matters.
    RunGate(120);
    EXPECT_TRUE(platform::Os::QuitRequested());
}

TEST_F(AutoplayGateTest, AcceptsTheAgreementAndStandsAsideWhenNothingAsks) {
    platform::SceneManager scenes(world);
    ASSERT_FALSE(scenes.LoadSceneNow("SC Loading"));
    UILoading::Current()->targetScene = "SC Missing Start";
    Frames(2);
    EXPECT_LT(RunGate(), 600);
    EXPECT_EQ(store().GetInt("IsUserAgreed"), 1);
    EXPECT_EQ(RunGate(), 0);  // nothing is asking any more

    // With the real-name switch off, the controller still exists but gives the gate nothing to do.
    platform::RemoteConfig::Set("RealName", "false");
    ASSERT_NE(UIRealName::Instance(), nullptr);
    EXPECT_EQ(RunGate(), 0);
}

}  // namespace
}  // namespace gyre
