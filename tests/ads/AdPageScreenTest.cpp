#include "ads/AdPageScreen.h"

#include <cstdlib>

#include "platform/content/Assets.h"
#include "platform/scene/World.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/FastAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

using platform::AdPage;
using platform::AdPagePhase;

// The shipped page template over a windowed run's advert: hidden and click-through with no
// advert, the countdown while it plays, the close control once it has ended, wired to the page.
class AdPageScreenTest : public FastAdNetwork {
protected:
    AdPageScreenTest() {
        previousRoot_ = platform::Assets::Root();
        const char* content = std::getenv("GYRE_CONTENT");
        platform::Assets::Root(content ? content : "content");
        world_.time().fixedFrameSeconds(1.0f / 60.0f);
    }
    ~AdPageScreenTest() override {
        AdPage::Reset();
        platform::Assets::Root(previousRoot_);
    }

    void Frame() { world_.Step(1.0 / 60.0); }

    platform::World world_;
    std::shared_ptr<RecordingPlayListener> play_ = std::make_shared<RecordingPlayListener>();

private:
    std::string previousRoot_;
};

TEST_F(AdPageScreenTest, FollowsThePageFromCountdownToClose) {
    platform::RunMode::IsHeadless(false);
    Change([](platform::AdSettings& s) {
        s.videoSeconds = 1.5;
        s.skippableAfter = -1;
    });
    auto made = platform::Assets::InstantiateKept(world_, "PF Ad Page");
    ASSERT_TRUE(made) << made.error().Message();
    platform::SceneObject& page = *made.value();
    auto* group = page.Get<platform::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    auto* seconds = page.Find("Countdown/Seconds")->Get<platform::ui::Text>();
    platform::SceneObject* close = page.Find("Close");
    platform::SceneObject* again = page.Find("Play Again");

    Frame();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts) << "with no advert the game must get every tap";

    LoadVideo(play_, std::make_shared<RecordingPlayListener>())->ShowRewardVideoAd();
    Frame();
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(seconds->Value(), "2");
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(again->activeSelf());

    ASSERT_TRUE(Until([] { return AdPage::View().phase == AdPagePhase::Ended; }));
    ASSERT_TRUE(Settle());  // the play's completion and reward reach the game thread first
    Frame();
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(seconds->Value(), "");

    // The close control's click, as the template binds it, takes the page down.
    close->Get<platform::ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AdPage::View().phase, AdPagePhase::Hidden);
    EXPECT_EQ(play_->Events().back(), "close");
    Frame();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(close->activeSelf());
}

}  // namespace
}  // namespace gyre::testing
