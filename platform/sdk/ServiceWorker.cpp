#include "platform/sdk/ServiceWorker.h"

#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdPage.h"
#include "platform/time/ServiceClock.h"

#include <algorithm>

namespace platform {
namespace {

// Heap order: the earliest due time on top, then the earliest queued.
struct Later {
    template <typename T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

}  // namespace

ServiceWorker& ServiceWorker::Adverts() {
    // What the advert tasks use must outlive the thread until it is joined: made first, destroyed last.
    static const bool ready = (MainThread::Pending(), Log::Errors(), AdNetwork::Instance(), AdPage::View(), true);
    static ServiceWorker worker;
    (void)ready;
    return worker;
}

ServiceWorker::ServiceWorker() {
    Log::Errors();
    ServiceClock::IsStepped();
    thread_ = std::thread([this] { Run(); });
    follower_ = ServiceClock::Follow([this](TimePoint now) { Settle(now); });
}

ServiceWorker::~ServiceWorker() {
    ServiceClock::Unfollow(follower_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t ServiceWorker::After(double seconds, std::function<void()> task) {
    const auto due = ServiceClock::Now() + std::chrono::duration_cast<TimePoint::duration>(
                                               std::chrono::duration<double>(std::max(0.0, seconds)));
    std::uint64_t order = 0;
    {
        std::lock_guard lock(mutex_);
        order = nextOrder_++;
        if (stop_) return order;
        tasks_.push_back({due, order, std::move(task)});
        std::push_heap(tasks_.begin(), tasks_.end(), Later{});
    }
    wake_.notify_all();
    return order;
}

void ServiceWorker::Drop(std::uint64_t task) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(tasks_.begin(), tasks_.end(), [task](const Task& t) { return t.order == task; });
    if (it == tasks_.end()) return;
    tasks_.erase(it);
    std::make_heap(tasks_.begin(), tasks_.end(), Later{});
    if (tasks_.empty() && !running_) idle_.notify_all();
}

bool ServiceWorker::Idle() {
    std::lock_guard lock(mutex_);
    return tasks_.empty() && !running_;
}

bool ServiceWorker::WaitUntilIdle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return tasks_.empty() && !running_; });
}

void ServiceWorker::Cancel() {
    std::unique_lock lock(mutex_);
    tasks_.clear();
    if (OnWorkerThread()) return;  // cancelled from inside a task: that task is still running
    idle_.wait(lock, [this] { return !running_; });
    tasks_.clear();  // what the running task queued on its way out
}

bool ServiceWorker::Due(bool stepped) const {
    if (tasks_.empty()) return false;
    const TimePoint due = tasks_.front().due;
    return stepped ? settling_ && due <= horizon_ : due <= std::chrono::steady_clock::now();
}

void ServiceWorker::Settle(TimePoint now) {
    std::unique_lock lock(mutex_);
    if (stop_) return;
    const bool stepped = ServiceClock::IsStepped();
    settling_ = true;
    horizon_ = now;
    wake_.notify_all();
    // A task may queue more that is due at once; they run in this step too.
    if (stepped) idle_.wait(lock, [this] { return stop_ || (!running_ && !Due(true)); });
    settling_ = false;
}

void ServiceWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        const bool stepped = ServiceClock::IsStepped();
        if (!Due(stepped)) {
            // A copy: the wait reads it again after waking, when the queue may have been reallocated.
            const TimePoint due = tasks_.front().due;
            if (stepped) {
                idle_.notify_all();  // a settling step sees that nothing more is due
                wake_.wait(lock);
            } else {
                wake_.wait_until(lock, due);
            }
            continue;
        }
        std::pop_heap(tasks_.begin(), tasks_.end(), Later{});
        std::function<void()> work = std::move(tasks_.back().work);
        tasks_.pop_back();
        running_ = true;
        lock.unlock();
        work();
        work = nullptr;  // captured objects go before the worker is seen idle
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

}  // namespace platform
