#pragma once
// Hands work from other threads (mixing, loading, the simulated services) to the game thread.
#include <functional>

namespace platform {

class MainThread {
public:
    // Any thread: queue `work` for the game thread's next drain.
    static void Post(std::function<void()> work);
    // Game thread, once per frame: run everything queued so far, in order.
    static void Drain();
    static std::size_t Pending();
};

}  // namespace platform
