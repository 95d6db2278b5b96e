#include "platform/sdk/AntiAddictionSdk.h"

#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/sdk/AntiAddictionSettings.h"
#include "platform/time/ServiceClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using TimePoint = ServiceClock::TimePoint;

// The service's own thread: runs queued deliveries when they are due, in due order.
class Service {
public:
    static Service& Instance() {
        static Service service;
        return service;
    }
    ~Service() {
        ServiceClock::Unfollow(follower_);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }

    void After(double seconds, std::uint64_t generation, std::function<void()> work) {
        const auto due = ServiceClock::Now() + std::chrono::duration_cast<TimePoint::duration>(
                                                   std::chrono::duration<double>(std::max(0.0, seconds)));
        {
            std::lock_guard lock(mutex_);
            if (generation != generation_) return;
            const auto at = std::upper_bound(queue_.begin(), queue_.end(), due,
                                             [](TimePoint t, const Item& item) { return t < item.due; });
            queue_.insert(at, {due, std::move(work)});
        }
        wake_.notify_all();
    }
    // A new initialisation: what the old one queued is dropped. Returns the new generation.
    std::uint64_t Restart() {
        std::unique_lock lock(mutex_);
        queue_.clear();
        if (std::this_thread::get_id() != thread_.get_id()) idle_.wait(lock, [this] { return !running_; });
        return ++generation_;
    }
    std::uint64_t generation() {
        std::lock_guard lock(mutex_);
        return generation_;
    }
    bool Idle() {
        std::lock_guard lock(mutex_);
        return queue_.empty() && !running_;
    }
    bool WaitUntilIdle(double seconds) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return queue_.empty() && !running_; });
    }

    // The state of the service as the simulated platform sees it.
    std::mutex stateMutex;
    AntiAddictionConfig config;
    AntiAddictionSdk::MessageCallback onMessage;
    AntiAddictionSdk::ExceptionCallback onException;
    bool initialised = false;
    std::string user;
    bool inGame = false;

private:
    struct Item {
        TimePoint due;
        std::function<void()> work;
    };

    Service() {
        // What the callbacks on this thread use must outlive it until it is joined: made first.
        Log::Errors();
        Os::QuitRequested();
        ServiceClock::IsStepped();
        thread_ = std::thread([this] { Run(); });
        follower_ = ServiceClock::Follow([this](TimePoint now) { Settle(now); });
    }

    // With the lock held: the earliest delivery may go now.
    bool Due(bool stepped) const {
        if (queue_.empty()) return false;
        const TimePoint due = queue_.front().due;
        return stepped ? settling_ && due <= horizon_ : due <= std::chrono::steady_clock::now();
    }

    // A stepped clock's step: delivers what is due by `now` and returns when that is done.
    void Settle(TimePoint now) {
        std::unique_lock lock(mutex_);
        if (stop_) return;
        const bool stepped = ServiceClock::IsStepped();
        settling_ = true;
        horizon_ = now;
        wake_.notify_all();
        if (stepped) idle_.wait(lock, [this] { return stop_ || (!running_ && !Due(true)); });
        settling_ = false;
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (queue_.empty()) {
                idle_.notify_all();
                wake_.wait(lock);
                continue;
            }
            const bool stepped = ServiceClock::IsStepped();
            if (!Due(stepped)) {
                const TimePoint due = queue_.front().due;
                if (stepped) {
                    idle_.notify_all();  // a settling step sees that nothing more is due
                    wake_.wait(lock);
                } else {
                    wake_.wait_until(lock, due);
                }
                continue;
            }
            std::function<void()> work = std::move(queue_.front().work);
            queue_.erase(queue_.begin());
            running_ = true;
            lock.unlock();
            work();
            work = nullptr;
            lock.lock();
            running_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Item> queue_;  // sorted by due time, ties in queued order
    std::uint64_t generation_ = 0;
    bool running_ = false;
    bool stop_ = false;
    // A stepped clock delivers only while a step settles the queue, up to the step's time.
    bool settling_ = false;
    TimePoint horizon_;
    int follower_ = 0;
    std::thread thread_;
};

// Runs on the service's thread: the callbacks are read under the lock and called outside it.
void SendMessage(int code, std::string description) {
    Service& service = Service::Instance();
    AntiAddictionSdk::MessageCallback callback;
    {
        std::lock_guard lock(service.stateMutex);
        callback = service.onMessage;
    }
    Log::Info("anti-addiction service: message " + std::to_string(code));
    if (callback) callback(code, {{"description", std::move(description)}});
}

void SendException(const std::string& message) {
    Service& service = Service::Instance();
    AntiAddictionSdk::ExceptionCallback callback;
    {
        std::lock_guard lock(service.stateMutex);
        callback = service.onException;
    }
    Log::Warning("anti-addiction service: " + message);
    if (callback) callback(message);
}

}  // namespace

void AntiAddictionSdk::Init(const AntiAddictionConfig& config, MessageCallback onMessage,
                            ExceptionCallback onException) {
    Service& service = Service::Instance();
    const std::uint64_t generation = service.Restart();
    const AntiAddictionSettings settings = AntiAddictionSettings::Current();
    const bool valid = AntiAddictionSettings::IsClientId(config.clientId);
    {
        std::lock_guard lock(service.stateMutex);
        service.config = config;
        service.onMessage = std::move(onMessage);
        service.onException = std::move(onException);
        service.initialised = valid;
        service.user.clear();
        service.inGame = false;
    }
    if (!valid) {
        service.After(settings.initSeconds, generation, [] {
            SendException("the client identifier is not an identifier of this platform");
        });
    }
}

void AntiAddictionSdk::Startup(bool useLogin, const std::string& userIdentifier) {
    Service& service = Service::Instance();
    const std::uint64_t generation = service.generation();
    const AntiAddictionSettings settings = AntiAddictionSettings::Current();
    std::string refused;
    {
        std::lock_guard lock(service.stateMutex);
        if (!service.initialised) refused = "started before a successful initialisation";
        else if (useLogin) refused = "the platform login is not available to this game";
        else if (userIdentifier.empty()) refused = "started without a user identifier";
        else service.user = userIdentifier;
    }
    if (!refused.empty()) {
        service.After(settings.initSeconds, generation, [refused] { SendException(refused); });
        return;
    }
    for (const AntiAddictionMessage& message : settings.messages) {
        service.After(settings.initSeconds + message.afterSeconds, generation,
                      [code = message.code, description = message.description] { SendMessage(code, description); });
    }
}

void AntiAddictionSdk::EnterGame() {
    Service& service = Service::Instance();
    std::lock_guard lock(service.stateMutex);
    if (!service.user.empty()) service.inGame = true;
}

std::string AntiAddictionSdk::StartedUser() {
    Service& service = Service::Instance();
    std::lock_guard lock(service.stateMutex);
    return service.user;
}

bool AntiAddictionSdk::InGame() {
    Service& service = Service::Instance();
    std::lock_guard lock(service.stateMutex);
    return service.inGame;
}

bool AntiAddictionSdk::Idle() { return Service::Instance().Idle(); }

bool AntiAddictionSdk::WaitUntilIdle(double seconds) { return Service::Instance().WaitUntilIdle(seconds); }

void AntiAddictionSdk::Reset() {
    Service& service = Service::Instance();
    service.Restart();
    std::lock_guard lock(service.stateMutex);
    service.onMessage = nullptr;
    service.onException = nullptr;
    service.initialised = false;
    service.user.clear();
    service.inGame = false;
}

}  // namespace platform
