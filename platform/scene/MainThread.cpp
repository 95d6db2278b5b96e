/*
 * Collects work posted under a mutex and runs it in posting order when Drain is called. Two lists
 * are swapped, so both keep their storage between drains.
 */
#include "platform/scene/MainThread.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // kept to reuse its storage
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(std::move(work));
}

void MainThread::Drain() {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        if (queue.pending.empty()) return;
        // The lock ends after the swap, so running work can itself call Post without deadlocking.
        queue.running.swap(queue.pending);
    }
    // Work posted while draining waits for the next frame.
    for (auto& work : queue.running) work();
    queue.running.clear();
}

std::size_t MainThread::Pending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.pending.size();
}

}  // namespace platform
