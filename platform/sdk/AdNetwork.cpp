/*
 * Holds the state that loads and the ad page share across threads, and routes callbacks. One mutex
 * guards the fields, and callers get copies, so no reference to guarded data leaves the lock.
 * Deliver takes no lock itself, because it may run a callback on the spot that comes back into
 * this class.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/scene/MainThread.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/ServiceWorker.h"

#include <chrono>

namespace platform {

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

AdNetwork::AdNetwork() { SeedFromSettings(); }

// Takes no lock: the constructor has no rivals yet, and Reset already holds the mutex, which
// cannot be locked twice. A zero seed means a clock value is used instead.
void AdNetwork::SeedFromSettings() {
    const std::uint64_t seed = AdSettings::Current().seed;
    random_.Seed(seed != 0 ? seed
                           : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

AdInitState AdNetwork::InitState() {
    std::lock_guard lock(mutex_);
    return init_;
}

void AdNetwork::InitState(AdInitState state) {
    std::lock_guard lock(mutex_);
    init_ = state;
}

AdPrivacyConfig AdNetwork::Privacy() {
    std::lock_guard lock(mutex_);
    return privacy_;
}

void AdNetwork::Privacy(const AdPrivacyConfig& config) {
    std::lock_guard lock(mutex_);
    privacy_ = config;
}

bool AdNetwork::Roll(double rate) {
    std::lock_guard lock(mutex_);
    // Value() reaches 1 exactly, so a certain event is not left to the draw.
    const double value = random_.Value();
    // At rate 0.3 a draw of 0.2 succeeds and 0.3 fails.
    return rate >= 1.0 || value < rate;
}

bool AdNetwork::MarkLoaded(const std::string& codeId) {
    std::lock_guard lock(mutex_);
    // insert reports whether the id was new, so the first load of an id gives false and later ones
    // true.
    return !loaded_.insert(codeId).second;
}

bool AdNetwork::FirstAsk(const std::string& permission) {
    std::lock_guard lock(mutex_);
    return asked_.insert(permission).second;
}

void AdNetwork::Reset() {
    std::lock_guard lock(mutex_);
    init_ = AdInitState::NotStarted;
    privacy_ = {};
    loaded_.clear();
    asked_.clear();
    SeedFromSettings();
}

// Posted callbacks wait for MainThread::Drain, which World::Step calls early in a frame. On the
// worker thread the callback runs before Deliver returns, so the caller must not hold a lock the
// callback needs.
void AdNetwork::Deliver(bool onGameThread, std::function<void()> callback) {
    if (onGameThread) {
        MainThread::Post(std::move(callback));
    } else if (ServiceWorker::Adverts().OnWorkerThread()) {
        callback();
    } else {
        ServiceWorker::Adverts().After(0, std::move(callback));
    }
}

}  // namespace platform
