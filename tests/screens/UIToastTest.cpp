/*
 * Checks the toast overlay and the queue behind platform::Os::ShowToast. A message may be posted
 * from another thread; the overlay shows the messages in order, each for two seconds of real time,
 * and is transparent when none is left. The last test makes no overlay and takes the messages from
 * the queue itself.
 */
#include "screens/UIToast.h"

#include <gtest/gtest.h>

#include <thread>

#include "compliance/ComplianceWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace gyre {
namespace {

// The shipped toast overlay over a drawn run.
class UIToastTest : public testing::ComplianceWorld {
protected:
    UIToast& Make() {
        auto made = platform::Assets::Instantiate(world, "PF Toast");
        EXPECT_TRUE(made.ok());
        return *made.value()->Get<UIToast>();
    }
};

TEST_F(UIToastTest, MessagesFromAnyThreadShowOneAfterAnotherForTwoSeconds) {
    UIToast& toast = Make();
    Frames(2);
    EXPECT_EQ(toast.group->Alpha(), 0.0f);
    EXPECT_FALSE(toast.group->blocksRaycasts);  // never in the way of a tap
    // Joined before the second post, which fixes the order of the two messages.
    std::thread([] { platform::Os::ShowToast("first, from the service thread"); }).join();
    platform::Os::ShowToast("second");
    // The looks fall at 0.5, 2.2 and 4.4 seconds: within the first message, within the second, and
    // after both.
    Seconds(0.5f);
    EXPECT_EQ(toast.Showing(), "first, from the service thread");
    EXPECT_EQ(toast.label->Value(), "first, from the service thread");
    EXPECT_EQ(toast.group->Alpha(), 1.0f);
    Seconds(1.7f);
    EXPECT_EQ(toast.Showing(), "second");
    Seconds(2.2f);
    EXPECT_EQ(toast.Showing(), "");
    EXPECT_EQ(toast.group->Alpha(), 0.0f);
}

TEST_F(UIToastTest, PauseDoesNotHoldAToast) {
    UIToast& toast = Make();
    world.time().timeScale(0);
    platform::Os::ShowToast("shown in real time");
    Seconds(1);
    EXPECT_EQ(toast.Showing(), "shown in real time");
    Seconds(1.2f);
    EXPECT_EQ(toast.Showing(), "");
}

TEST_F(UIToastTest, AQueueNobodyTakesKeepsOnlyTheNewest) {
    // Five more than fit, so "0" to "4" are dropped and "5" is the oldest left.
    for (std::size_t i = 0; i < platform::Os::kMaxQueuedToasts + 5; ++i) platform::Os::ShowToast(std::to_string(i));
    const auto queued = platform::Os::TakeToasts();
    ASSERT_EQ(queued.size(), platform::Os::kMaxQueuedToasts);
    EXPECT_EQ(queued.front(), "5");
    EXPECT_EQ(queued.back(), std::to_string(platform::Os::kMaxQueuedToasts + 4));
}

}  // namespace
}  // namespace gyre
