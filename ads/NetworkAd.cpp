/*
 * Runs the life of a rewarded video: LoadRewardedVideo asks the network for one, the load listener
 * stores it through Loaded, ShowRewardedVideo plays it, and the interaction listener turns a
 * verified reward into the stored action and starts the next load. Listeners hold the back end
 * weakly, so a callback that comes after its end does nothing. The mutex guards the stored
 * service, video and action, and is released before a video is shown, a load is requested or the
 * action runs.
 */
#include "ads/NetworkAd.h"

#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/AdSlot.h"

namespace gyre {
namespace {

using platform::Log;

// "True" when called on the thread that last initialised the back end.
std::string OnMain() { return NetworkAd::ManagedThreadId() == NetworkAd::mainThreadId() ? "True" : "False"; }

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// make_shared cannot reach the private constructor. Ownership by a shared pointer is what gives
// weak_from_this something to hand to the listeners.
std::shared_ptr<NetworkAd> NetworkAd::Create() { return std::shared_ptr<NetworkAd>(new NetworkAd()); }

// A thread draws its number on its first call and keeps it: the first caller gets 1, the next new
// thread 2. As no thread gets 0, the initial mainThreadId_ matches none, and before Initialize a
// reward is posted instead of run directly.
int NetworkAd::ManagedThreadId() {
    static std::atomic<int> next{1};
    thread_local const int id = next.fetch_add(1);
    return id;
}

// Call it on the game thread: Rewarded takes the thread recorded here as the one where actions may
// run directly. A repeated call records its caller anew and passes the configuration to the SDK
// again.
void NetworkAd::Initialize() {
    mainThreadId_.store(ManagedThreadId());
    platform::AdPrivacyConfig config;
    config.canUseWriteExternal = false;
    config.canUseWifiState = false;
    config.canUseLocation = false;
    config.canUseAppList = false;
    config.canUsePhoneState = false;
    platform::AdSdk::Init(config, &NetworkAd::callbackmethod);
}

// The result is logged and changes no state, so loading does not wait for it.
void NetworkAd::callbackmethod(bool success, const std::string& message) {
    if (success) {
        Log::Info("SDK初始化成功" + Flag(success) + "SDK初始化成功信息" + message);
    } else {
        Log::Info("SDK初始化失败" + Flag(success) + "SDK初始化失败信息" + message);
    }
}

std::shared_ptr<platform::AdNative> NetworkAd::AdNative() {
    std::shared_ptr<platform::AdNative> service;
    {
        std::lock_guard lock(mutex_);
        if (!adNative) adNative = platform::AdSdk::CreateAdNative();
        service = adNative;
    }
    // Requested after the lock is released, on a copied pointer, so a callback into this object
    // would not meet a held mutex.
    platform::AdSdk::RequestPermissionIfNecessary();
    return service;
}

// Drops the stored video before asking for another, so IsRewardVideoReady is false until the new
// one arrives and stays false if the load fails. Both callbacks are ignored; the outcome comes
// through the listener.
void NetworkAd::LoadRewardedVideo(std::function<void()>, std::function<void()>) {
    {
        std::lock_guard lock(mutex_);
        rewardAd.reset();
    }
    const platform::AdSlot slot = platform::AdSlot::Builder()
                                      .SetCodeId(platform::AdSettings::Current().rewardedCodeId)
                                      .SetSupportDeepLink(true)
                                      .SetImageAcceptedSize(1080, 1920)
                                      .SetUserID("user123")
                                      .SetMediaExtra("media_extra")
                                      .SetOrientation(platform::AdOrientation::Horizontal)
                                      .Build();
    AdNative()->LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>(weak_from_this()),
                                  callbackOnMainThread.load());
}

// The action replaces the previous one even when no video is loaded. In that case a load starts,
// but its video is not shown by itself: the player has to ask again.
void NetworkAd::ShowRewardedVideo(const std::string&, std::function<void()> action) {
    std::shared_ptr<platform::RewardVideoAd> ad;
    {
        std::lock_guard lock(mutex_);
        rewardedVideoFinishedAction = std::move(action);
        ad = rewardAd;
    }
    // Shown outside the lock, because the events of a play can lead back to methods that take the
    // same non-recursive mutex.
    if (ad) {
        ad->ShowRewardVideoAd();
        return;
    }
    Log::Error("请先加载广告");
    LoadRewardedVideo([] {}, [] {});
}

bool NetworkAd::IsRewardVideoReady() {
    std::lock_guard lock(mutex_);
    return rewardAd != nullptr;
}

void NetworkAd::Loaded(std::shared_ptr<platform::RewardVideoAd> ad) {
    std::lock_guard lock(mutex_);
    rewardAd = std::move(ad);
}

void NetworkAd::Closed(const std::shared_ptr<platform::RewardVideoAd>& video) {
    // Only the closed video is forgotten: one loaded after its verified reward, while it was still
    // on screen, stays ready for the next request.
    std::lock_guard lock(mutex_);
    if (rewardAd == video) rewardAd.reset();
}

// The action is copied, not moved, so it is still there when the repeated play earns a reward too.
// It runs outside the lock because game code may call back into this object.
void NetworkAd::Rewarded() {
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        action = rewardedVideoFinishedAction;
    }
    if (!action) return;
    // The reward is the caller's game state: it is granted on the game thread whatever thread the
    // network reported on.
    if (ManagedThreadId() == mainThreadId()) {
        action();
    } else {
        platform::MainThread::Post(std::move(action));
    }
}

void NetworkAd::RewardVideoAdListener::OnError(int, const std::string& message) {
    if (example.expired()) return;
    Log::Error("OnRewardError: " + message + "  on main thread: " + OnMain());
}

void NetworkAd::RewardVideoAdListener::OnRewardVideoAdLoad(const std::shared_ptr<platform::RewardVideoAd>& ad) {
    const auto self = example.lock();
    if (!self || !ad) return;
    auto extra = ad->GetMediaExtraInfo();
    Log::Info("OnRewardVideoAdLoad info:  expireTimestamp=" + extra["expireTimestamp"] +
              ",materialMetaIsFromPreload=" + extra["materialMetaIsFromPreload"]);
    Log::Info("OnRewardVideoAdLoad on main thread: " + OnMain());
    // Both listeners are attached before Loaded makes the video available to ShowRewardedVideo, so
    // a play cannot start without them. The second one serves the repeated play.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(example, ad),
                                       callbackOnMainThread.load());
    ad->SetAgainRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(example, ad),
                                            callbackOnMainThread.load());
    self->Loaded(ad);
}

void NetworkAd::RewardVideoAdListener::OnRewardVideoCached() {
    if (example.expired()) return;
    Log::Info("OnRewardVideoCached  on main thread: " + OnMain());
}

void NetworkAd::RewardVideoAdListener::OnRewardVideoCached(const std::shared_ptr<platform::RewardVideoAd>&) {
    if (example.expired()) return;
    Log::Info("OnRewardVideoCached RewardVideoAd ad on main thread: " + OnMain());
}

void NetworkAd::RewardAdInteractionListener::OnAdShow() {
    if (!example.expired()) Log::Info("rewardVideoAd show");
}

void NetworkAd::RewardAdInteractionListener::OnAdVideoBarClick() {
    if (!example.expired()) Log::Info("rewardVideoAd bar click");
}

// If the video is already gone, lock gives null. Closed then leaves a newly loaded video in place,
// since null equals only an empty slot.
void NetworkAd::RewardAdInteractionListener::OnAdClose() {
    const auto self = example.lock();
    if (!self) return;
    Log::Info("rewardVideoAd close");
    self->Closed(video.lock());
}

void NetworkAd::RewardAdInteractionListener::OnVideoComplete() {
    if (!example.expired()) Log::Info("rewardVideoAd complete");
}

void NetworkAd::RewardAdInteractionListener::OnVideoError() {
    if (!example.expired()) Log::Error("rewardVideoAd error");
}

// An unverified reward runs no action but still starts the next load.
void NetworkAd::RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                            const std::string& rewardName, int, float) {
    const auto self = example.lock();
    if (!self) return;
    Log::Info("verify:" + Flag(rewardVerify) + " amount:" + std::to_string(rewardAmount) + " name:" + rewardName);
    if (rewardVerify) self->Rewarded();
    // The next video starts loading while this one is still on screen.
    self->LoadRewardedVideo([] {}, [] {});
}

}  // namespace gyre
