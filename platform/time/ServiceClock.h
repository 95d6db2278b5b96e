#pragma once
// The clock the simulated outside services keep their delays by. It is the steady wall clock unless
// a fixed-step run steps it: then it moves on only with the frames' real time, and each step lets
// every service run what fell due before the frame goes on, so their answers reach the game on the
// same frame in every run, however busy the machine is.
#include <chrono>
#include <functional>

namespace platform {

class ServiceClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // A service's thread: runs its work due by `now` and returns when that is done (and nothing is
    // running). Called on the stepping thread, one service after another.
    using Settle = std::function<void(TimePoint now)>;

    static TimePoint Now();
    static bool IsStepped();
    // Steps the clock from the wall clock's present on, or hands it back to the wall clock.
    static void Stepped(bool stepped);
    // Moves a stepped clock on by `seconds`, then settles every service in the order they
    // followed; nothing for the wall clock.
    static void Advance(double seconds);

    static int Follow(Settle settle);
    static void Unfollow(int follower);
};

}  // namespace platform
