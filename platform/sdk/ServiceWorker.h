#pragma once
// A simulated service's own thread: runs timed work in due order, one task at a time, on the
// services' clock. Used only inside platform/sdk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ServiceWorker {
public:
    // The advertising network's worker.
    static ServiceWorker& Adverts();
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Runs `task` on the worker thread `seconds` from now by the services' clock (real time, or a
    // fixed-step run's frame time). Tasks due at the same time run in the order they were queued.
    // Returns the task's number for Drop.
    std::uint64_t After(double seconds, std::function<void()> task);
    // Forgets a queued task; nothing when it has run or is running.
    void Drop(std::uint64_t task);
    // Nothing queued and nothing running.
    bool Idle();
    // Waits until idle; false when `seconds` pass first.
    bool WaitUntilIdle(double seconds);
    // Drops everything queued and waits for a running task to finish.
    void Cancel();
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Task {
        TimePoint due;
        std::uint64_t order;
        std::function<void()> work;
    };

    void Run();
    // A stepped clock's step: runs what is due by `now` and returns when it is done.
    void Settle(TimePoint now);
    // With the lock held: the earliest task may run now.
    bool Due(bool stepped) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // a heap, earliest first
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stop_ = false;
    // A stepped clock runs tasks only while a step settles them, up to the step's time.
    bool settling_ = false;
    TimePoint horizon_;
    int follower_ = 0;
    std::thread thread_;
};

}  // namespace platform
