#include "platform/time/ServiceClock.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct ClockState {
    std::mutex mutex;
    std::mutex settling;  // held while the followers settle, and to change who follows
    bool stepped = false;
    ServiceClock::TimePoint base;  // the wall clock when stepping began
    double since = 0;              // and the frames' real time since, summed apart so small steps add up
    int nextFollower = 0;
    std::vector<std::pair<int, ServiceClock::Settle>> followers;
};

ClockState& State() {
    static ClockState state;
    return state;
}

ServiceClock::TimePoint SteppedNow(const ClockState& state) {
    return state.base + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(state.since));
}

// Settles every follower at `now` outside the clock's lock: a service's work reads the clock.
void SettleAll(ServiceClock::TimePoint now) {
    ClockState& state = State();
    std::lock_guard lock(state.settling);
    for (const auto& [id, settle] : state.followers) settle(now);
}

}  // namespace

ServiceClock::TimePoint ServiceClock::Now() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stepped ? SteppedNow(state) : std::chrono::steady_clock::now();
}

bool ServiceClock::IsStepped() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stepped;
}

void ServiceClock::Stepped(bool stepped) {
    ClockState& state = State();
    TimePoint now;
    {
        std::lock_guard lock(state.mutex);
        state.stepped = stepped;
        state.base = now = std::chrono::steady_clock::now();
        state.since = 0;
    }
    // The services' threads wake to wait by the other clock.
    SettleAll(now);
}

void ServiceClock::Advance(double seconds) {
    ClockState& state = State();
    TimePoint now;
    {
        std::lock_guard lock(state.mutex);
        if (!state.stepped || seconds <= 0) return;
        state.since += seconds;
        now = SteppedNow(state);
    }
    SettleAll(now);
}

int ServiceClock::Follow(Settle settle) {
    ClockState& state = State();
    std::lock_guard lock(state.settling);
    const int id = ++state.nextFollower;
    state.followers.emplace_back(id, std::move(settle));
    return id;
}

void ServiceClock::Unfollow(int follower) {
    ClockState& state = State();
    std::lock_guard lock(state.settling);
    std::erase_if(state.followers, [follower](const auto& entry) { return entry.first == follower; });
}

}  // namespace platform
