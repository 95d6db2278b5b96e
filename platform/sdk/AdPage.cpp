/*
 * Simulates the full-screen page that shows one rewarded video at a time. The page goes from
 * Hidden to Playing to Ended and back to Hidden, with one possible second play from Ended. Game
 * calls and the countdown on the network's thread change the same Page under its mutex. They
 * gather listener calls in an Outbox and send them after unlocking, because a callback run on the
 * spot may call back into the page and would otherwise lock the mutex twice.
 */
#include "platform/sdk/AdPage.h"

#include "platform/app/RunMode.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/ServiceWorker.h"
#include "platform/sdk/RewardVideoAd.h"
#include "platform/time/ServiceClock.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

using Listener = RewardVideoAd::Listener;
using Event = std::function<void(RewardAdInteractionListener&)>;

// Apart from the mutex itself, the fields are read and written with the mutex held. play is 1 for
// the first showing, 2 for the repeat and 0 when hidden; settings is a snapshot taken when the
// page opens.
struct Page {
    std::mutex mutex;
    std::shared_ptr<RewardVideoAd> ad;
    Listener current;
    AdPagePhase phase = AdPagePhase::Hidden;
    int play = 0;
    std::uint64_t token = 0;  // a scheduled countdown end belongs to the play that had this token
    std::uint64_t countdownTask = 0;
    ServiceClock::TimePoint started;
    AdSettings settings;
    bool headless = false;
    bool canPlayAgain = false;
};

Page& ThePage() {
    static Page page;
    return page;
}

// Listener calls gathered under the page lock and made after it is released: a listener may use
// the page's controls.
class Outbox {
public:
    // Stores a copy of the listener, so the call still reaches it after Close has cleared
    // page.current. With no listener set the event is dropped.
    void Add(const Listener& to, Event event) {
        if (to.listener) events_.emplace_back(to, std::move(event));
    }
    void Send() {
        for (auto& [to, event] : events_) {
            // Events are handed over in the order they were added.
            AdNetwork::Deliver(to.callbackOnMainThread,
                               [listener = to.listener, event = std::move(event)] { event(*listener); });
        }
        events_.clear();
    }

private:
    std::vector<std::pair<Listener, Event>> events_;
};

double Elapsed(const Page& page) {
    return std::chrono::duration<double>(ServiceClock::Now() - page.started).count();
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

void EndPlay(std::uint64_t token);

// With the page locked.
void StartPlay(Page& page, int play, Outbox& out) {
    // The repeat play has a listener of its own, so it is looked up afresh for each play.
    page.current = page.ad->InteractionListener(play == 2);
    page.phase = AdPagePhase::Playing;
    page.play = play;
    page.started = ServiceClock::Now();
    page.canPlayAgain = false;
    // Close, Skip and Reset also raise the token. If this play holds 5 and is skipped, the page
    // moves to 6, and a countdown task still carrying 5 does nothing in EndPlay.
    const std::uint64_t token = ++page.token;
    Log::Info(std::string("advert page: rewarded video ") + (play == 2 ? "playing again" : "on screen") + ", " +
              Seconds(page.settings.videoSeconds) + " s countdown");
    out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnAdShow(); });
    page.countdownTask = ServiceWorker::Adverts().After(page.settings.videoSeconds, [token] { EndPlay(token); });
}

// On the network's thread when a play's countdown is over.
void EndPlay(std::uint64_t token) {
    Page& page = ThePage();
    Outbox out;
    bool autoClose = false;
    {
        std::lock_guard lock(page.mutex);
        // The countdown task may already have begun and be waiting for the lock while the play is
        // skipped or reset, so dropping the task is not enough.
        if (token != page.token || page.phase != AdPagePhase::Playing) return;
        AdNetwork& network = AdNetwork::Instance();
        // A video that breaks off brings no reward calls and no repeat, since canPlayAgain stays
        // false from StartPlay.
        if (network.Roll(page.settings.videoErrorRate)) {
            Log::Info("advert page: the video broke off");
            out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnVideoError(); });
        } else {
            // The reward calls are sent even when this draw fails; the listener must read the
            // verified flag.
            const bool verified = network.Roll(page.settings.verifyRate);
            const int amount = page.settings.rewardAmount;
            const std::string name = page.settings.rewardName;
            const std::map<std::string, std::string> extra = {{"rewardName", name},
                                                              {"rewardAmount", std::to_string(amount)},
                                                              {"userId", page.ad->Slot().userId},
                                                              {"mediaExtra", page.ad->Slot().mediaExtra}};
            out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnVideoComplete(); });
            // Values are captured by copy, because the event runs after the lock is released,
            // possibly on another thread when the page has moved on.
            out.Add(page.current, [=](RewardAdInteractionListener& l) {
                l.OnRewardVerify(verified, amount, name, 0, 1.0f);
            });
            out.Add(page.current, [=](RewardAdInteractionListener& l) { l.OnRewardArrived(verified, 0, extra); });
            // Offered only after the first play and only when a listener for the repeat is set, so
            // one advert plays at most twice.
            page.canPlayAgain = page.play == 1 && page.ad->InteractionListener(true).listener != nullptr;
        }
        page.phase = AdPagePhase::Ended;
        // Copied under the lock for use after it is released.
        autoClose = page.headless;
        Log::Info("advert page: countdown over, close control shown");
    }
    out.Send();
    // Nobody is there to press close in headless mode. This follows Send so that the close call
    // comes after the reward calls, and Close takes the lock itself. If a callback has already
    // begun the repeat, the phase is Playing and Close does nothing.
    if (autoClose) AdPage::Close();
}

}  // namespace

AdPageView AdPage::View() {
    Page& page = ThePage();
    std::lock_guard lock(page.mutex);
    AdPageView view;
    view.phase = page.phase;
    view.play = page.play;
    if (page.phase == AdPagePhase::Playing) {
        const double elapsed = Elapsed(page);
        // Clamped because the countdown task may run slightly late: 12 s into a 30 s video leaves
        // 18, and 30.1 s gives 0 instead of a negative time.
        view.secondsLeft = std::max(0.0, page.settings.videoSeconds - elapsed);
        // A negative skippableAfter means the video can never be skipped.
        view.canSkip = page.settings.skippableAfter >= 0 && elapsed >= page.settings.skippableAfter;
    }
    view.canClose = page.phase == AdPagePhase::Ended;
    view.canPlayAgain = view.canClose && page.canPlayAgain;
    return view;
}

// Works only once the play has ended, so a running video has to finish, break off or be skipped
// first.
bool AdPage::Close() {
    Page& page = ThePage();
    Outbox out;
    {
        std::lock_guard lock(page.mutex);
        if (page.phase != AdPagePhase::Ended) return false;
        // Added before page.current is cleared below, or there would be no listener left to tell.
        out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnAdClose(); });
        page.phase = AdPagePhase::Hidden;
        page.play = 0;
        page.ad.reset();
        page.current = {};
        ++page.token;
        Log::Info("advert page closed");
    }
    out.Send();
    return true;
}

bool AdPage::Skip() {
    Page& page = ThePage();
    Outbox out;
    {
        std::lock_guard lock(page.mutex);
        // The same rule as in View, tested again under this lock because the caller's view may be
        // out of date.
        if (page.phase != AdPagePhase::Playing || page.settings.skippableAfter < 0 ||
            Elapsed(page) < page.settings.skippableAfter) {
            return false;
        }
        out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnSkippedVideo(); });
        page.phase = AdPagePhase::Ended;
        // A skipped play earns no reward calls and no repeat.
        page.canPlayAgain = false;
        ++page.token;
        ServiceWorker::Adverts().Drop(page.countdownTask);
        Log::Info("advert page: video skipped, close control shown");
    }
    out.Send();
    return true;
}

bool AdPage::PlayAgain() {
    Page& page = ThePage();
    Outbox out;
    {
        std::lock_guard lock(page.mutex);
        // StartPlay clears canPlayAgain, so a second quick call is refused.
        if (page.phase != AdPagePhase::Ended || !page.canPlayAgain) return false;
        StartPlay(page, 2, out);
    }
    out.Send();
    return true;
}

bool AdPage::ClickDownloadBar() {
    Page& page = ThePage();
    Outbox out;
    {
        std::lock_guard lock(page.mutex);
        // Clicks count both during the video and after it, and leave the phase as it is.
        if (page.phase == AdPagePhase::Hidden) return false;
        out.Add(page.current, [](RewardAdInteractionListener& l) { l.OnAdVideoBarClick(); });
    }
    out.Send();
    return true;
}

void AdPage::Open(std::shared_ptr<RewardVideoAd> ad) {
    if (!ad) return;
    Page& page = ThePage();
    Outbox out;
    {
        std::lock_guard lock(page.mutex);
        // Tested before TakeForShowing, so an advert turned away because the page is busy is not
        // used up and can be shown later.
        if (page.phase != AdPagePhase::Hidden) {
            Log::Warning("advert page: another advert is on screen; this video is not shown");
            return;
        }
        if (!ad->TakeForShowing()) {
            Log::Warning("advert page: this rewarded video was shown already");
            return;
        }
        page.ad = std::move(ad);
        page.settings = AdSettings::Current();
        page.headless = RunMode::IsHeadless();
        StartPlay(page, 1, out);
    }
    out.Send();
}

// Hides the page without telling the listener. The raised token stops a countdown that has already
// begun, and Drop removes one still waiting.
void AdPage::Reset() {
    Page& page = ThePage();
    std::lock_guard lock(page.mutex);
    page.ad.reset();
    page.current = {};
    page.phase = AdPagePhase::Hidden;
    page.play = 0;
    page.canPlayAgain = false;
    ++page.token;
    ServiceWorker::Adverts().Drop(page.countdownTask);
}

}  // namespace platform
