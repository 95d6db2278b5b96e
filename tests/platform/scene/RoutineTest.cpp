/*
 * Checks how routines, timers and posted work are resumed by the frames of a world. A routine
 * started on a component runs at once to its first co_await and is then continued by later frames,
 * for as long as its host is active and alive. Frames and Seconds drive the world, and the
 * routines leave their traces in local vectors and counters. The routines and timer callbacks
 * refer to those locals, so they must not be resumed after the locals are gone.
 */
#include <vector>

#include "TestWorld.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/Routine.h"

#include <thread>

namespace platform {
namespace {

class Host : public Component {};

class RoutineTest : public gyre::testing::TestWorld {
protected:
    // The initialiser uses world, which belongs to the base class and so exists before this member
    // is set. The reference is dead once a test destroys the host object.
    Host& host = world.CreateObject("host").Add<Host>();
};

// The coroutine keeps the reference to out, not a copy, so the vector must live as long as the
// routine can be resumed.
Routine CountEvery(std::vector<int>& out, float seconds, bool real) {
    for (int i = 1; i <= 3; ++i) {
        if (real) {
            co_await WaitRealSeconds(seconds);
        } else {
            co_await WaitSeconds(seconds);
        }
        out.push_back(i);
    }
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsGoOn) {
    std::vector<int> game, real;
    host.StartRoutine(CountEvery(game, 0.5f, false));
    host.StartRoutine(CountEvery(real, 0.5f, true));
    world.time().timeScale(0);
    // With the time scale at 0, the real waits end at about 0.5 and 1.0 of these 1.1 seconds. The
    // next 0.55 seconds bring the third real one and the first for game time, which begins to
    // count only then.
    Seconds(1.1f);
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(real, (std::vector<int>{1, 2}));
    world.time().timeScale(1);
    Seconds(0.55f);
    EXPECT_EQ(game, (std::vector<int>{1}));
    EXPECT_EQ(real, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.scheduler().RoutineCount(), 1u);
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitAndResumesInLaterFrames) {
    std::vector<std::string> steps;
    // A coroutine made from a lambda reaches its captures through the lambda object, so the lambda
    // needs a name and must outlive the routine; a temporary would be gone at the first resume.
    auto routine = [&]() -> Routine {
        steps.push_back("begin");
        co_await WaitFrames(1);
        steps.push_back("frame");
        co_await WaitEndOfFrame();
        steps.push_back("end of frame");
        // The list never grows past three entries, so this condition stays false and the routine
        // stays parked however many frames pass.
        co_await WaitUntil([&] { return steps.size() > 10; });
        steps.push_back("never");
    };
    host.StartRoutine(routine());
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    Frames(1);
    // One frame carries the routine through two waits: WaitFrames(1) ends within it, and
    // WaitEndOfFrame ends at the close of that same frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "frame", "end of frame"}));
    Frames(5);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, PausesWhileInactiveAndEndsWhenStoppedOrDestroyed) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            co_await WaitFrames(1);
            ++ticks;
        }
    };
    host.StartRoutine(ticker());
    Frames(3);
    EXPECT_EQ(ticks, 3);
    host.object().SetActive(false);
    Frames(3);
    EXPECT_EQ(ticks, 3);
    host.object().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 5);
    host.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(ticks, 5);

    host.StartRoutine(ticker());
    // The routine has run to its first wait when its host is marked for destruction. It must not
    // tick even in the frame that carries this out, so ticks stays at 5.
    world.Destroy(host.object());
    Frames(3);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnInnerRoutineResumesAfterIt) {
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await WaitSeconds(0.2f);
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        steps.push_back("outer start");
        // The inner routine starts within this await, so both start entries are there before 0.2
        // seconds have passed, and the outer one goes on after the inner has ended.
        co_await inner();
        steps.push_back("outer end");
    };
    host.StartRoutine(outer());
    Seconds(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    Seconds(0.2f);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineIsSafe) {
    int after = 0;
    auto selfStopping = [&]() -> Routine {
        co_await WaitFrames(1);
        // Stops the routine that is running at this moment, while its own code is still on the
        // call stack. The wait that follows must never be resumed, so after stays 0.
        host.StopAllRoutines();
        co_await WaitFrames(1);
        ++after;
    };
    host.StartRoutine(selfStopping());
    Frames(4);
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, DelayedCallsAndTimersRunInGameTime) {
    int once = 0, repeats = 0;
    host.After(0.5f, [&] { ++once; });
    const TimerId every = host.Every(0.25f, [&] { ++repeats; });
    world.time().timeScale(0);
    Seconds(1);
    EXPECT_EQ(once + repeats, 0);
    world.time().timeScale(1);
    // Repeats fall due at 0.25, 0.5, 0.75 and 1.0 seconds; the extra 0.01 makes sure the fourth is
    // reached without coming near a fifth. The second spent at time scale 0 counts for nothing.
    Seconds(1.01f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);
    host.CancelTimer(every);
    Seconds(1);
    EXPECT_EQ(repeats, 4);
}

TEST_F(RoutineTest, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    std::thread::id ranOn;
    std::thread poster([&] { MainThread::Post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    // A default id stands for no thread, so the posted work has not run yet. The join above
    // guarantees that posting is complete by now.
    EXPECT_EQ(ranOn, std::thread::id());
    Frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace platform
