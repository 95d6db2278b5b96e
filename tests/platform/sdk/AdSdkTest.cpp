/*
 * Checks initialising the advert network, loading rewarded videos through it and asking for
 * permissions. Init and load requests return before their results are there; callbacks bring those
 * later, and Until or Settle waits for them. A load depends on the outcome of Init, so most tests
 * call InitNetwork first, and Change then sets fill rates, delays and failures. Settings and
 * initialisation are shared between calls, which is why tests that repeat a run start it with Use.
 */
#include "platform/sdk/AdSdk.h"

#include "platform/log/Log.h"
#include "platform/sdk/AdSlot.h"
#include "platform/sdk/FastAdNetwork.h"
#include "platform/sdk/RecordingAdListeners.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace gyre::testing {
namespace {

using platform::AdSdk;
using platform::AdSettings;

class AdSdkTest : public FastAdNetwork {
protected:
    static platform::AdSlot Slot(std::string codeId = "946512307") {
        return platform::AdSlot::Builder().SetCodeId(std::move(codeId)).SetImageAcceptedSize(1080, 1920).Build();
    }
    // Initialises and waits for the outcome.
    void InitNetwork() {
        // The callback refers to this local, so the function waits for it before returning. A
        // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        bool done = false;
        AdSdk::Init({}, [&](bool, const std::string&) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    // Returns without waiting, so the listener may still be empty; callers wait with Until or
    // Settle before they read it.
    std::shared_ptr<RecordingLoadListener> Load(bool onGameThread = true, const platform::AdSlot& slot = Slot()) {
        auto listener = std::make_shared<RecordingLoadListener>();
        AdSdk::CreateAdNative()->LoadRewardVideoAd(slot, listener, onGameThread);
        return listener;
    }
};

TEST_F(AdSdkTest, InitialisationReportsOnceOnTheGameThread) {
    const struct {
        const char* appId;
        bool succeeds;
        bool success;
        const char* message;
    } cases[] = {
        {"5400123", true, true, "app 5400123 ready"},
        {"", true, false, "no app id is configured"},
        {"5400123", false, false, "the network could not be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Change([&](AdSettings& s) {
            s.appId = c.appId;
            s.initSucceeds = c.succeeds;
        });
        int calls = 0;
        // Starts as the opposite of what is expected, so a callback that never came could not pass
        // for the right answer.
        bool success = !c.success;
        std::string message;
        std::thread::id thread;
        AdSdk::Init({}, [&](bool ok, const std::string& text) {
            ++calls;
            success = ok;
            message = text;
            thread = std::this_thread::get_id();
        });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(message, c.message);
        // The test's own thread plays the game thread, so the callback must have run here and not
        // on a thread of the network.
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(AdSdkTest, LoadGivesExactlyOneResult) {
    const struct {
        const char* name;
        bool init;
        bool initSucceeds;
        const char* codeId;
        double fill;
        const char* result;
    } cases[] = {
        {"filled", true, true, "946512307", 1, "load"},
        {"no fill", true, true, "946512307", 0, "error 20001"},
        {"not initialised", false, true, "946512307", 1, "error 40000"},
        {"initialisation failed", true, false, "946512307", 1, "error 40001"},
        {"no code id", true, true, "", 1, "error 40006"},
        {"code id not a number", true, true, "94651230x", 1, "error 40006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the settings but has to forget the initialisation, or the third row would still
        // profit from the Init of the rows before it and never see error 40000.
        Use(AdSettings::Current());
        Change([&](AdSettings& s) {
            s.fillRate = c.fill;
            s.initSucceeds = c.initSucceeds;
        });
        if (c.init) InitNetwork();
        const auto listener = Load(true, Slot(c.codeId));
        ASSERT_TRUE(Settle());
        const auto events = listener->Events();
        ASSERT_FALSE(events.empty());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: an error may carry further text after its code.
        EXPECT_EQ(events.front().rfind(c.result, 0), 0u) << events.front();
        const bool filled = std::string(c.result) == "load";
        // A filled load reports load, cached and cached ad; a failed one reports its error and
        // nothing more.
        EXPECT_EQ(events.size(), filled ? 3u : 1u);
        EXPECT_EQ(listener->ad() != nullptr, filled);
    }
}

TEST_F(AdSdkTest, FilledVideoIsCachedAfterItsLoadAndCarriesItsMediaExtra) {
    InitNetwork();
    const auto before = std::chrono::system_clock::now();
    const auto first = Load();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(first->Events(), (std::vector<std::string>{"load", "cached", "cached ad"}));
    ASSERT_TRUE(first->ad());
    auto extra = first->ad()->GetMediaExtraInfo();
    // The size is checked first because the lookups by key below would add any missing entry.
    EXPECT_EQ(extra.size(), 2u);
    EXPECT_EQ(extra["materialMetaIsFromPreload"], "false");
    const long long expires = std::stoll(extra["expireTimestamp"]);
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
    // The clock was read before the load and cut to whole seconds, so the 2 seconds of tolerance
    // cover that rounding and the time the load took.
    EXPECT_NEAR(static_cast<double>(expires - now), AdSettings::Current().expireSeconds, 2.0);

    // The slot's material is on the device now.
    const auto second = Load();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(second->ad());
    EXPECT_EQ(second->ad()->GetMediaExtraInfo()["materialMetaIsFromPreload"], "true");
    // The cached material is shared, not the advert: each load must give an object of its own,
    // since a video plays only once.
    EXPECT_NE(second->ad(), first->ad());
}

TEST_F(AdSdkTest, LoadTakesItsTimeAndCallsBackOnTheThreadAskedFor) {
    InitNetwork();
    Change([](AdSettings& s) { s.loadSeconds = 0.15; });
    for (const bool onGameThread : {true, false}) {
        SCOPED_TRACE(onGameThread ? "game thread" : "network thread");
        // Taken before the load is asked for, so the measured time covers all of it. Only a lower
        // bound is checked, as a slow machine may add to it.
        const auto start = std::chrono::steady_clock::now();
        const auto listener = Load(onGameThread);
        std::chrono::duration<double> waited{};
        ASSERT_TRUE(Until([&] {
            waited = std::chrono::steady_clock::now() - start;
            return listener->Size() > 0;
        }));
        EXPECT_GE(waited.count(), 0.15);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(listener->Threads().size(), 3u);
        for (const auto& thread : listener->Threads()) {
            // Works for both rounds: with true all three callbacks must be on this thread, with
            // false none of them may be.
            EXPECT_EQ(thread == std::this_thread::get_id(), onGameThread);
        }
    }
}

TEST_F(AdSdkTest, LoadFinishingDuringInitialisationWaitsForIt) {
    Change([](AdSettings& s) { s.initSeconds = 0.1; });
    bool initialised = false;
    AdSdk::Init({}, [&](bool, const std::string&) { initialised = true; });
    // Asked for while initialisation still has its 0.1 seconds to go. The load must wait for that
    // outcome instead of failing as not initialised, so its first event is load.
    const auto listener = Load();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(initialised);
    EXPECT_EQ(listener->Events().front(), "load");
}

TEST_F(AdSdkTest, FillRateIsFollowedAndRepeatsWithTheSeed) {
    Change([](AdSettings& s) {
        s.fillRate = 0.7;
        s.loadSeconds = s.cacheSeconds = 0;
    });
    const auto run = [&] {
        // Has to start the random sequence again from its seed; otherwise the second run would
        // carry on where the first stopped and give another pattern.
        Use(AdSettings::Current());
        InitNetwork();
        std::string pattern;
        for (int i = 0; i < 200; ++i) {
            const auto listener = Load();
            // This lambda returns a string, so an ASSERT, which leaves with a plain return, would
            // not compile here.
            EXPECT_TRUE(Settle());
            pattern += listener->ad() ? 'x' : '.';
        }
        return pattern;
    };
    const std::string first = run();
    const auto filled = std::count(first.begin(), first.end(), 'x');
    // A rate of 0.7 over 200 loads gives 140 on average with a spread of about 6.5, so the limits
    // of 120 and 160 lie some three spreads away.
    EXPECT_GT(filled, 120);
    EXPECT_LT(filled, 160);
    EXPECT_EQ(run(), first);
}

TEST_F(AdSdkTest, PermissionsAreAskedOnceAndOnlyWhenThePrivacyConfigurationAllows) {
    platform::Os::GrantPermissions(false);
    platform::AdPrivacyConfig forbidden;
    forbidden.canUsePhoneState = forbidden.canUseLocation = forbidden.canUseWriteExternal = false;
    {
        // The capture has a scope of its own, so it ends before the one for the second half
        // begins.
        platform::LogCapture log;
        // Init is called without a callback here, so the outcome goes unreported.
        AdSdk::Init(forbidden, nullptr);
        AdSdk::RequestPermissionIfNecessary();
        EXPECT_EQ(log.Count("permission "), 0);
    }
    platform::AdPrivacyConfig phoneOnly = forbidden;
    phoneOnly.canUsePhoneState = true;
    platform::LogCapture log;
    AdSdk::Init(phoneOnly, nullptr);
    AdSdk::RequestPermissionIfNecessary();
    AdSdk::RequestPermissionIfNecessary();
    EXPECT_EQ(log.Count("permission android.permission.READ_PHONE_STATE denied"), 1);
    // The wider search also finds one entry, so the second request logged nothing and neither of
    // the forbidden permissions was asked for.
    EXPECT_EQ(log.Count("permission "), 1);
    // Neither Init above was waited for, so this lets them finish before the test ends.
    ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace gyre::testing
