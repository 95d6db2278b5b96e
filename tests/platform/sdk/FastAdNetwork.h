#pragma once
// A simulated advertising network with short delays, certain fill and verification, a fixed seed
// and a headless run; the test thread plays the game thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/RunMode.h"
#include "platform/os/Os.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/AdSlot.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/RecordingAdListeners.h"

namespace gyre::testing {

// A network that answers within milliseconds, always fills and always verifies.
inline platform::AdSettings FastAdSettings() {
    platform::AdSettings fast;
    fast.appId = "5400123";
    fast.rewardedCodeId = "946512307";
    fast.initSeconds = 0.002;
    fast.loadSeconds = 0.005;
    fast.cacheSeconds = 0.002;
    fast.videoSeconds = 0.01;
    fast.skippableAfter = 0;
    fast.fillRate = 1;
    fast.verifyRate = 1;
    fast.seed = 42;
    return fast;
}

class FastAdNetwork : public ::testing::Test {
protected:
    FastAdNetwork() : wasHeadless_(platform::RunMode::IsHeadless()) {
        Use(FastAdSettings());
        platform::Os::Reset();
        platform::RunMode::IsHeadless(true);
    }
    ~FastAdNetwork() override {
        platform::AdSdk::Reset();
        platform::MainThread::Drain();
        platform::AdSettings::Reset();
        platform::Os::Reset();
        platform::RunMode::IsHeadless(wasHeadless_);
    }

    // New settings and a fresh network seeded from them.
    void Use(const platform::AdSettings& settings) {
        platform::AdSettings::Use(settings);
        platform::AdSdk::Reset();
        platform::MainThread::Drain();
    }
    void Change(const std::function<void(platform::AdSettings&)>& change) {
        platform::AdSettings settings = platform::AdSettings::Current();
        change(settings);
        platform::AdSettings::Use(settings);  // the network keeps its state and random source
    }

    // An initialised network and a loaded rewarded video, with `play` (and `again`, when given)
    // listening to its play and its repeated play.
    static std::shared_ptr<platform::RewardVideoAd> LoadVideo(const std::shared_ptr<RecordingPlayListener>& play,
                                                              const std::shared_ptr<RecordingPlayListener>& again) {
        bool initialised = false;
        platform::AdSdk::Init({}, [&](bool, const std::string&) { initialised = true; });
        EXPECT_TRUE(Until([&] { return initialised; }));
        const auto loader = std::make_shared<RecordingLoadListener>();
        const auto slot = platform::AdSlot::Builder()
                              .SetCodeId("946512307")
                              .SetImageAcceptedSize(1080, 1920)
                              .SetUserID("user123")
                              .Build();
        platform::AdSdk::CreateAdNative()->LoadRewardVideoAd(slot, loader, true);
        EXPECT_TRUE(Until([&] { return loader->ad() != nullptr; }));
        auto ad = loader->ad();
        if (!ad) return ad;
        ad->SetRewardAdInteractionListener(play, true);
        if (again) ad->SetAgainRewardAdInteractionListener(again, true);
        return ad;
    }

    // Runs the game thread's frames until `done`; false when `seconds` pass first.
    static bool Until(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            platform::MainThread::Drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Until the network has nothing left to do and everything it handed to the game thread has run.
    static bool Settle(double seconds = 10) {
        // Idle first: once idle, only this thread can give the network work again.
        return Until([] { return platform::AdSdk::Idle() && platform::MainThread::Pending() == 0; }, seconds);
    }

private:
    bool wasHeadless_;
};

}  // namespace gyre::testing
