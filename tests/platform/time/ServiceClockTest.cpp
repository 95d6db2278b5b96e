#include "platform/time/ServiceClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/scene/World.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/AntiAddictionSdk.h"
#include "platform/sdk/AntiAddictionSettings.h"
#include "platform/sdk/FastAdNetwork.h"

namespace gyre::testing {
namespace {

using platform::ServiceClock;

// Frames of 1/64 s and delays in whole frames, so frame time sums to the delays exactly.
constexpr double kFrame = 1.0 / 64;

// A fixed-step run's world with the services' clock stepped by its frames; the wall clock is left
// far behind by sleeping past every delay before the first frame.
class SteppedServices : public FastAdNetwork {
protected:
    SteppedServices() {
        platform::AdSettings settings = FastAdSettings();
        settings.initSeconds = 4 * kFrame;
        settings.loadSeconds = 8 * kFrame;
        settings.cacheSeconds = 4 * kFrame;
        settings.videoSeconds = 16 * kFrame;
        Use(settings);
        platform::AntiAddictionSdk::Reset();
        platform::AntiAddictionSettings service;
        service.clientId = "a1b2c3d4e5f6g7h8i9";
        service.initSeconds = 4 * kFrame;
        service.messages = {{500, 8 * kFrame, ""}};
        platform::AntiAddictionSettings::Use(service);
        world.time().fixedFrameSeconds(static_cast<float>(kFrame));
        ServiceClock::Stepped(true);
    }
    ~SteppedServices() override {
        ServiceClock::Stepped(false);
        platform::AntiAddictionSdk::Reset();
        platform::AntiAddictionSettings::Reset();
    }
    static void WallClockPassesEveryDelay() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

    platform::World world;
};

TEST_F(SteppedServices, AnswersArriveOnTheFrameTheirDelaysNameHoweverLongTheWallClockRuns) {
    std::map<std::string, int> firstFrame;
    int frame = 0;
    const auto note = [&](const std::string& event) { firstFrame.try_emplace(event, frame); };
    std::atomic<int> messageFrame{-1};
    std::atomic<int> frameNow{0};

    platform::AdSdk::Init({}, [&](bool ok, const std::string&) { note(ok ? "init" : "init failed"); });
    const auto loader = std::make_shared<RecordingLoadListener>();
    const auto play = std::make_shared<RecordingPlayListener>();
    platform::AdSdk::CreateAdNative()->LoadRewardVideoAd(
        platform::AdSlot::Builder().SetCodeId("946512307").SetImageAcceptedSize(1080, 1920).SetUserID("user123").Build(),
        loader, true);
    platform::AntiAddictionSdk::Init({"a1b2c3d4e5f6g7h8i9"},
                                     [&](int code, const platform::AntiAddictionSdk::Extras&) {
                                         // The service's own thread, while the frame waits for it.
                                         if (code == 500) messageFrame.store(frameNow.load());
                                     },
                                     nullptr);
    platform::AntiAddictionSdk::Startup(false, "player");

    WallClockPassesEveryDelay();
    platform::MainThread::Drain();
    EXPECT_EQ(loader->Size(), 0u) << "no answer before a frame has passed";
    EXPECT_EQ(messageFrame.load(), -1);

    double secondsLeftAtFrame16 = -1;
    for (frame = 1; frame <= 40; ++frame) {
        frameNow.store(frame);
        world.Step(1.0);  // a long measured frame: only the fixed frame time counts
        for (const std::string& event : loader->Events()) note(event);
        for (const std::string& event : play->Events()) note(event);
        if (frame == 8 && loader->ad()) {
            loader->ad()->SetRewardAdInteractionListener(play, true);
            loader->ad()->ShowRewardVideoAd();
        }
        if (frame == 16) secondsLeftAtFrame16 = platform::AdPage::View().secondsLeft;
    }

    const std::map<std::string, int> expected = {
        {"init", 4},      // the network's start-up time
        {"load", 8},      // the load time; start-up was over by then
        {"cached", 12}, {"cached ad", 12},  // the cache time after the load
        {"show", 9},      // shown after frame 8, reported at the next drain
        {"complete", 24}, {"verify yes 1 reward", 24}, {"arrived yes user123", 24},
        {"close", 24},    // a headless page closes at the countdown's end, 16 frames after it opened
    };
    EXPECT_EQ(firstFrame, expected);
    EXPECT_DOUBLE_EQ(secondsLeftAtFrame16, 8 * kFrame) << "the page counts down by frames too";
    EXPECT_EQ(messageFrame.load(), 12) << "the service's start-up time and the message's delay";
}

TEST_F(SteppedServices, HandedBackToTheWallClockWhatIsWaitingArrivesWithoutFrames) {
    const auto loader = std::make_shared<RecordingLoadListener>();
    bool initialised = false;
    platform::AdSdk::Init({}, [&](bool, const std::string&) { initialised = true; });
    platform::AdSdk::CreateAdNative()->LoadRewardVideoAd(
        platform::AdSlot::Builder().SetCodeId("946512307").SetImageAcceptedSize(1080, 1920).Build(), loader, true);
    WallClockPassesEveryDelay();
    platform::MainThread::Drain();
    ASSERT_FALSE(initialised);
    ServiceClock::Stepped(false);
    EXPECT_TRUE(Until([&] { return initialised && loader->ad() != nullptr; }));
}

}  // namespace
}  // namespace gyre::testing
