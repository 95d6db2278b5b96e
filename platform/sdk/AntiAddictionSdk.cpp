/*
 * Keeps the state of the simulated service in one singleton and delivers its messages and errors
 * from a worker thread. Init and Reset move to a new generation, and queued work carries the
 * generation it was made under, so stale work can be recognised. Startup depends on a valid Init:
 * it queues the configured messages, or a single exception when it refuses. EnterGame takes effect
 * only once a user has been started.
 */
#include "platform/sdk/AntiAddictionSdk.h"

#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/sdk/AntiAddictionSettings.h"
#include "platform/sdk/ServiceWorker.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace platform {
namespace {

// The service: its state as the simulated platform sees it, and its own thread delivering queued
// work when due, in due order.
class Service {
public:
    static Service& Instance() {
        static Service service;
        return service;
    }

    // Work of an older initialisation is never delivered.
    void After(double seconds, std::uint64_t generation, std::function<void()> work) {
        // Turns away a caller whose generation was replaced between reading it and queuing the
        // work, when Restart has already cleared the queue.
        if (generation != generation_) return;
        worker_.After(seconds, [this, generation, work = std::move(work)] {
            // Checked again when the work is due: work queued under generation 1 does nothing if
            // an Init has made it 2 in the meantime.
            if (generation == generation_) work();
        });
    }
    // A new initialisation: what the old one queued is dropped. Returns the new generation.
    std::uint64_t Restart() {
        // The number rises before the queue is cleared, so from then on After refuses work of the
        // old generation.
        const std::uint64_t next = ++generation_;
        worker_.Cancel();
        return next;
    }
    std::uint64_t generation() const { return generation_; }
    bool Idle() { return worker_.Idle(); }
    bool WaitUntilIdle(double seconds) { return worker_.WaitUntilIdle(seconds); }

    // Guards the plain fields from config down to inGame. The generation is atomic instead, so
    // queued work can check it without this lock.
    std::mutex stateMutex;
    AntiAddictionConfig config;
    AntiAddictionSdk::MessageCallback onMessage;
    AntiAddictionSdk::ExceptionCallback onException;
    bool initialised = false;
    std::string user;
    bool inGame = false;

private:
    // What the callbacks on the thread use must outlive it until it is joined: made first.
    Service() { Os::QuitRequested(); }

    std::atomic<std::uint64_t> generation_{0};
    // Last, so its thread is joined before the state above goes.
    ServiceWorker worker_;
};

// Runs on the service's thread: the callbacks are read under the lock and called outside it.
void SendMessage(int code, std::string description) {
    Service& service = Service::Instance();
    AntiAddictionSdk::MessageCallback callback;
    {
        std::lock_guard lock(service.stateMutex);
        // Calling a copy after the lock is released lets the callback use Init, Startup or
        // StartedUser, which take the same mutex and would otherwise deadlock.
        callback = service.onMessage;
    }
    Log::Info("anti-addiction service: message " + std::to_string(code));
    if (callback) callback(code, {{"description", std::move(description)}});
}

// Copies the callback under the lock and calls it outside, for the same reason as SendMessage.
// Without a callback the message still reaches the log.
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
    // Restarting before the new callbacks are stored keeps messages queued for the old ones from
    // going to them.
    const std::uint64_t generation = service.Restart();
    const AntiAddictionSettings settings = AntiAddictionSettings::Current();
    const bool valid = AntiAddictionSettings::IsClientId(config.clientId);
    {
        std::lock_guard lock(service.stateMutex);
        service.config = config;
        service.onMessage = std::move(onMessage);
        service.onException = std::move(onException);
        // The callbacks are stored even when the identifier is invalid, because the failure is
        // reported through onException. A valid identifier brings no message by itself.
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
    // Read before the state is examined: if another Init comes in between, After sees an old
    // generation and drops what this call queues.
    const std::uint64_t generation = service.generation();
    const AntiAddictionSettings settings = AntiAddictionSettings::Current();
    std::string refused;
    {
        std::lock_guard lock(service.stateMutex);
        // The tests run in order and only the first reason is reported. The user is stored only
        // when all of them pass, so a refusal leaves an earlier user in place.
        if (!service.initialised) refused = "started before a successful initialisation";
        else if (useLogin) refused = "the platform login is not available to this game";
        else if (userIdentifier.empty()) refused = "started without a user identifier";
        else service.user = userIdentifier;
    }
    if (!refused.empty()) {
        // Before any Init the generation is still 0 and matches, but no callback is set, so the
        // refusal shows only in the log.
        service.After(settings.initSeconds, generation, [refused] { SendException(refused); });
        return;
    }
    for (const AntiAddictionMessage& message : settings.messages) {
        // The delays all count from this call, not from the previous message: with initSeconds
        // 0.2, messages set for 0 and 5 seconds are due after 0.2 and 5.2.
        service.After(settings.initSeconds + message.afterSeconds, generation,
                      [code = message.code, description = message.description] { SendMessage(code, description); });
    }
}

void AntiAddictionSdk::EnterGame() {
    Service& service = Service::Instance();
    std::lock_guard lock(service.stateMutex);
    // Without a started user the call is ignored, so InGame stays false.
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
    // Comes before the state is cleared, so queued messages are dropped first.
    service.Restart();
    std::lock_guard lock(service.stateMutex);
    service.onMessage = nullptr;
    service.onException = nullptr;
    service.initialised = false;
    service.user.clear();
    service.inGame = false;
}

}  // namespace platform
