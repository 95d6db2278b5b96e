/*
 * Drives the loading screen from the privacy question to the scene change. Open loads its scene,
 * sets the target and runs thirty frames; with a stored agreement a load is then under way,
 * otherwise the dialog is up and there is no load until Agree is clicked. The tests then watch the
 * bar until the scene changes, or check what cancelling, a missing target or the policy link
 * leaves behind. The agreement lives in the store, so it can be set before Open and carries over
 * to the next one.
 */
#include "screens/UILoading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "compliance/ComplianceWorld.h"
#include "platform/content/SceneManager.h"
#include "platform/os/Links.h"
#include "platform/sdk/AntiAddictionSdk.h"
#include "platform/ui/Image.h"
#include "screens/UIPage.h"

namespace gyre {
namespace {

// The shipped loading scene, loading a scene of the shipped content behind it.
class UILoadingTest : public testing::ComplianceWorld {
protected:
    // Both are reached through static calls, so what a test sets in them would outlast its
    // fixture; a link from one test must not reach the next.
    ~UILoadingTest() override {
        platform::AntiAddictionSdk::Reset();
        platform::Links::Clear();
    }
    UILoading& Open(const std::string& target = "SC Real Name Showcase") {
        EXPECT_FALSE(scenes.LoadSceneNow("SC Loading"));
        UILoading* loading = UILoading::Current();
        EXPECT_NE(loading, nullptr);
        // Set before any frame runs: with a stored agreement the load starts during the frames
        // below, and would otherwise go to the default scene.
        loading->targetScene = target;
        Frames(30);
        return *loading;
    }
    // The state is checked as well as the object, because a hidden page can stay active.
    static bool Shown(const UIPage* page) { return page && page->object().activeInHierarchy() && page->State(); }
    const platform::SceneObject& Dialog(UILoading& loading) { return loading.privacyDialog->object(); }

    // Frames until the scene changes (the files are read on a worker thread, so frames go on in
    // wall time, up to ten seconds); the bar's fill of each frame.
    std::vector<float> LoadWatchingTheBar(UILoading& loading) {
        std::vector<float> fills;
        // The bar goes away with its scene and the reference then tests false, which ends the
        // loop; a plain pointer could not tell.
        const platform::Ref<platform::ui::Image> bar = loading.bar;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (bar && std::chrono::steady_clock::now() < end) {
            // Read before the frame runs, as the bar may be gone after it.
            fills.push_back(bar->FillAmount());
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return fills;
    }

    platform::SceneManager scenes{world};
};

TEST_F(UILoadingTest, FirstLaunchAsksOnceThenLoadsWithARisingBar) {
    UILoading& loading = Open();
    EXPECT_TRUE(Shown(loading.privacyDialog.get()));
    EXPECT_EQ(loading.load(), nullptr);
    Frames(30);
    EXPECT_EQ(loading.load(), nullptr);  // nothing goes on while the user has not answered
    // Empty until the user agrees; the load may have moved it by the end of the click's frame.
    ASSERT_TRUE(loading.bar);
    const float before = loading.bar->FillAmount();
    EXPECT_EQ(before, 0.0f);
    ASSERT_TRUE(Click(Dialog(loading), "Panel/Agree"));
    EXPECT_EQ(store().GetInt(UILoading::kAgreedKey), 1);
    std::vector<float> fills = LoadWatchingTheBar(loading);
    EXPECT_EQ(scenes.activeScene(), "SC Real Name Showcase");
    ASSERT_GE(fills.size(), 2u);
    // With the fill from before the click in front, the step from 0 to the first watched value is
    // held to the rising rule too.
    fills.insert(fills.begin(), before);
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
        EXPECT_LE(fills[i], 1.0f);
    }

    // The next launch goes straight to loading.
    UILoading& again = Open();
    EXPECT_FALSE(Shown(again.privacyDialog.get()));
    EXPECT_NE(again.load(), nullptr);
    LoadWatchingTheBar(again);
    EXPECT_EQ(scenes.activeScene(), "SC Real Name Showcase");
}

TEST_F(UILoadingTest, OnlyAStoredOneCountsAsAgreed) {
    // Only exactly 1 counts; 0, 2 and -1 bring up the dialog, and opening the screen leaves the
    // stored number alone. With 1 last, no load is still running when the scene is opened for
    // another value.
    for (const int stored : {0, 2, -1, 1}) {
        SCOPED_TRACE(stored);
        store().SetInt(UILoading::kAgreedKey, stored);
        UILoading& loading = Open();
        EXPECT_EQ(Shown(loading.privacyDialog.get()), stored != 1);
        EXPECT_EQ(loading.load() != nullptr, stored == 1);
        EXPECT_EQ(loading.IsUserAgreed(), stored == 1);
        EXPECT_EQ(store().GetInt(UILoading::kAgreedKey), stored);
    }
}

TEST_F(UILoadingTest, CancelQuitsAndStoresNothing) {
    UILoading& loading = Open();
    ASSERT_TRUE(Click(Dialog(loading), "Panel/Cancel"));
    EXPECT_TRUE(platform::Os::QuitRequested());
    // The key must be absent, not merely 0: cancelling writes no answer at all.
    EXPECT_FALSE(store().HasKey(UILoading::kAgreedKey));
    EXPECT_EQ(loading.load(), nullptr);
    EXPECT_TRUE(Shown(loading.privacyDialog.get()));
}

TEST_F(UILoadingTest, ShowPrivacyAgainLeavesTheAgreementAsItIs) {
    store().SetInt(UILoading::kAgreedKey, 1);
    // A target that cannot load keeps this screen in place, so it is still there for ShowPrivacy
    // after the frames in Open.
    UILoading& loading = Open("SC Missing Start");
    EXPECT_FALSE(Shown(loading.privacyDialog.get()));
    loading.ShowPrivacy();
    Frames(30);
    EXPECT_TRUE(Shown(loading.privacyDialog.get()));
    EXPECT_EQ(store().GetInt(UILoading::kAgreedKey), 1);
}

TEST_F(UILoadingTest, MissingStartSceneFailsClearlyAndTheLoadingScreenStays) {
    store().SetInt(UILoading::kAgreedKey, 1);
    platform::LogCapture log;
    UILoading& loading = Open("SC Missing Start");
    // Each turn sleeps at least a millisecond, which gives the load five seconds or more to
    // finish. The stored agreement has already started it in Open, so load() can be followed here.
    for (int i = 0; i < 5000 && !loading.load()->isDone(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(2);  // the screen hears of it at its next look
    EXPECT_EQ(scenes.activeScene(), "SC Loading");
    ASSERT_NE(loading.load(), nullptr);
    EXPECT_TRUE(loading.load()->isDone());
    EXPECT_TRUE(loading.load()->error().has_value());
    EXPECT_TRUE(log.Contains("UILoading: cannot load \"SC Missing Start\""));
    EXPECT_EQ(UILoading::Current(), &loading);
    // The default target is the start scene.
    EXPECT_EQ(UILoading().targetScene, "SC Start");
}

TEST_F(UILoadingTest, PolicyLinkOpensTheConfiguredAddressOnly) {
    std::vector<std::vector<std::string>> opened;
    // Records the argument list instead of starting a program, and returns true as a launch that
    // worked.
    platform::Os::UrlLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    std::string why;
    // A file address and one with a space are both refused, and neither leaves a link behind, as
    // the first click below shows.
    EXPECT_FALSE(platform::Links::Set("privacyPolicy", "file:///etc/passwd", why));
    EXPECT_FALSE(platform::Links::Set("privacyPolicy", "https://x.example/a b", why));
    UILoading& loading = Open();
    ASSERT_TRUE(Click(Dialog(loading), "Panel/Policy"));
    EXPECT_TRUE(opened.empty());  // nothing configured: nothing opened
    ASSERT_TRUE(platform::Links::Set("privacyPolicy", "https://gyre.example.com/privacy", why)) << why;
    ASSERT_TRUE(Click(Dialog(loading), "Panel/Policy"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "https://gyre.example.com/privacy"}));
    EXPECT_TRUE(Shown(loading.privacyDialog.get()));
}

}  // namespace
}  // namespace gyre
