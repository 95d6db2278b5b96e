/*
 * Drives tweens through a stepped world and checks what they write, when they complete and when
 * they stop. A tween is made from a getter, a setter and an end value, and moves only when the
 * world steps a frame, so each test makes its tweens, steps some frames and then reads the
 * variable the setter wrote. Most tests share the fixture's value and its count of writes, which
 * shows whether a tween is still at work even when the value no longer changes. Handles are kept
 * to pause, restart or kill a tween and to ask about its state.
 */
#include <optional>
#include <functional>
#include <vector>

#include "TestWorld.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// An empty component, used only as something a tween can be tied to.
class Host : public Component {};

// Holds the one float that FloatTo moves, with a count of the writes to it. Both carry over
// between the cases of a table test, so those tests reset the value and compare the count with an
// earlier reading.
class TweenTest : public gyre::testing::TestWorld {
protected:
    // A linear tween of `value` from its current value.
    Tween FloatTo(float end, float duration) {
        // The getter and setter work on the fixture itself. Linear is only the starting choice: a
        // later SetEase on the result replaces it.
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration)
            .SetEase(Ease::Linear);
    }
    // Steps to `seconds` since the test began, counted in whole frames.
    void At(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient that lands just under a whole
        // number does not lose one.
        const int target = static_cast<int>(seconds / kFrame + 0.5f);
        // Runs only the frames still missing, so the times given to At must not go backwards
        // within a test.
        Frames(target - framesRun);
        framesRun = target;
    }
    // The callback holds a reference, so the counter has to live as long as the tween may still
    // complete.
    std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }

    Tweens& tweens = Tweens::Of(world);
    float value = 0;
    int writes = 0;
    // Counts the frames run through At alone. Seconds and Frames do not add to it, so a test that
    // mixes them with At would get the wrong time.
    int framesRun = 0;
};

TEST_F(TweenTest, ReadsItsStartWhenItStartsFollowsTheEaseAndCompletesOnce) {
    value = 2;
    int completions = 0;
    // With the start read late, half time gives 6 + 4 × 0.75 = 9. Had the 2 been taken when the
    // tween was made, it would give 2 + 8 × 0.75 = 8.
    Tween tween = FloatTo(10, 1).SetEase(Ease::OutQuad).OnComplete(Count(completions));
    value = 6;  // changed before its first frame: the tween starts from here
    EXPECT_EQ(writes, 0);
    At(0.5f);
    EXPECT_NEAR(value, 6 + 4 * 0.75f, 1e-4f) << "OutQuad is three quarters of the way at half time";
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    At(1.0f);
    EXPECT_EQ(value, 10.0f) << "the last write is the end value exactly";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // The end value would look the same if the tween kept writing it, so the count of writes is
    // what shows that it stopped.
    const int writesAtEnd = writes;
    At(2.0f);
    EXPECT_EQ(writes, writesAtEnd);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndItsValueUntilItEnds) {
    value = 1;
    Tween tween = FloatTo(3, 1).SetDelay(0.5f);
    At(0.25f);
    EXPECT_EQ(writes, 0) << "nothing is written during the delay";
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    value = 2;  // the start value is read when the delay is over
    At(1.0f);
    // Half a second of delay and half of the run have passed: from 2 to 3 that is 2.5. A start
    // read at creation, 1, would have given 2.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    At(1.5f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RealTimeRunsOnAtTimeScaleZeroWhileGameTimeWaits) {
    float game = 0, real = 0;
    Tween gameTween = Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetDelay(0.5f);
    // Differs from the game tween only in SetUpdate(true), which makes both its delay and its run
    // follow unscaled time.
    Tween realTween = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetDelay(0.5f)
                          .SetUpdate(true);
    world.time().timeScale(0);
    At(1.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f) << "its delay and half its run passed in real time";
    At(1.5f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(realTween.IsActive());
    EXPECT_EQ(game, 0.0f);
    EXPECT_TRUE(gameTween.IsActive()) << "still in its delay: no game time has passed";
    world.time().timeScale(0.5f);
    At(3.5f);  // two real seconds: one game second, half delay and half run
    EXPECT_NEAR(game, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndWithCompletion) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        bool complete;
        float expected;
        int completions;
    };
    // Every case is killed half a second into its first pass. Completion goes to where the whole
    // run would end: two yoyo passes go 0 to 1 to 0, so the value is 0, while three end at 1. An
    // endless loop has no last pass and takes the end value.
    const std::vector<Case> cases = {
        {"without completion the value stays and no callback", 1, LoopType::Restart, false, 0.5f, 0},
        {"with completion the value jumps to the end", 1, LoopType::Restart, true, 1.0f, 1},
        {"with completion an even yoyo ends where it began", 2, LoopType::Yoyo, true, 0.0f, 1},
        {"with completion an odd yoyo ends at the end value", 3, LoopType::Yoyo, true, 1.0f, 1},
        {"with completion an endless loop completes too", -1, LoopType::Restart, true, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        value = 0;
        int completions = 0;
        Tween tween = FloatTo(1, 1).SetLoops(c.loops, c.type).OnComplete(Count(completions));
        Seconds(0.5f);
        tween.Kill(c.complete);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween.IsActive());
        const int writesAtKill = writes;
        // Three more seconds outlast even the three-pass case, so a tween that had survived the
        // kill would show itself by writing.
        Seconds(3);
        EXPECT_EQ(writes, writesAtKill) << "no write after a kill";
        tween.Kill(true);
        EXPECT_EQ(completions, c.completions) << "a dead handle does nothing";
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        Ease ease;
        std::vector<std::pair<float, float>> samples;  // (seconds, value), in order
        float completesAt;                             // < 0: never
        float endValue;
    };
    // A yoyo's way back runs the same curve in reverse. For OutQuad at 1.25 s, a quarter of the
    // way back, that is the curve at 0.75, or 0.9375, and at 1.75 s the curve at 0.25, or 0.4375.
    const std::vector<Case> cases = {
        {"yoyo goes 0 to 1 to 0 over two durations", 2, LoopType::Yoyo, Ease::Linear,
         {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {1.9f, 0.1f}}, 2.0f, 0.0f},
        {"yoyo plays the curve backwards", 2, LoopType::Yoyo, Ease::OutQuad,
         {{0.5f, 0.75f}, {1.25f, 0.9375f}, {1.75f, 0.4375f}}, 2.0f, 0.0f},
        {"restart plays every loop from the start", 3, LoopType::Restart, Ease::Linear,
         {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}}, 3.0f, 1.0f},
        {"endless yoyo never completes", -1, LoopType::Yoyo, Ease::Linear,
         {{10.5f, 0.5f}, {11.25f, 0.75f}, {30.25f, 0.25f}}, -1, 0},
        {"endless restart never completes", -1, LoopType::Restart, Ease::Linear,
         {{10.25f, 0.25f}, {30.5f, 0.5f}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        value = 0;
        // Starts the count again so that each case's times are measured from its own tween.
        framesRun = 0;
        int completions = 0;
        Tween tween = FloatTo(1, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete(Count(completions));
        // In an endless yoyo the odd passes run backwards: 11.25 s is a quarter into pass 11, so
        // the value is 1 - 0.25 = 0.75, while 30.25 s is in an even pass and gives 0.25.
        for (const auto& [seconds, expected] : c.samples) {
            At(seconds);
            EXPECT_NEAR(value, expected, 1e-3f) << "at " << seconds << " s";
            EXPECT_EQ(completions, 0);
        }
        if (c.completesAt > 0) {
            At(c.completesAt - 0.05f);
            EXPECT_EQ(completions, 0) << "not before the last loop ends";
            At(c.completesAt);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(value, c.endValue);
            EXPECT_FALSE(tween.IsActive());
        } else {
            EXPECT_TRUE(tween.IsActive());
            // An endless tween left alive would go on writing the shared value during the next
            // case.
            tween.Kill();
        }
    }
}

TEST_F(TweenTest, TweensMoveEveryKindOfValue) {
    Vec2 v2{0.0f, 10.0f};
    Vec3 v3{0.0f};
    Vec4 v4{1.0f};
    Color color{0, 0, 0, 1};
    // The returned handles are dropped: a tween runs on without anyone holding one.
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, 0}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{2, 4, -6}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v4; }, [&](Vec4 v) { v4 = v; }, Vec4{3, 3, 3, -1}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Halfway each part is the mean of its start and end, such as (10 + 0) / 2 = 5 for v2.y and (1
    // - 1) / 2 = 0 for v4.w.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    EXPECT_TRUE(near(v2.x, 1) && near(v2.y, 5)) << v2.x << ", " << v2.y;
    EXPECT_TRUE(near(v3.x, 1) && near(v3.y, 2) && near(v3.z, -3)) << v3.x << ", " << v3.y << ", " << v3.z;
    EXPECT_TRUE(near(v4.x, 2) && near(v4.w, 0)) << v4.x << ", " << v4.w;
    EXPECT_TRUE(near(color.r, 0.5f) && near(color.g, 0.25f) && near(color.b, 0) && near(color.a, 0.5f));
    Seconds(0.5f);
    EXPECT_EQ(v3, (Vec3{2, 4, -6}));
    EXPECT_EQ(color, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, TweenDiesSilentlyWhenItsTargetIsDestroyed) {
    struct Case {
        const char* what;
        bool targetObject;      // else the component
        bool destroyComponent;  // else the object
        bool stops;
    };
    // A tween follows exactly the target it was given. Destroying the object takes its component
    // along, so the first case stops, but an object outlives the loss of a component, so the last
    // case runs on.
    const std::vector<Case> cases = {
        {"component target, object destroyed", false, false, true},
        {"component target, component destroyed", false, true, true},
        {"object target, object destroyed", true, false, true},
        {"object target, only a component of it destroyed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host& host = world.CreateObject("host").Add<Host>();
        value = 0;
        int completions = 0;
        Tween tween = FloatTo(1, 1).OnComplete(Count(completions));
        if (c.targetObject) {
            // SetTarget acts on the running tween itself, so its result need not be kept.
            tween.SetTarget(host.object());
        } else {
            tween.SetTarget(host);
        }
        Seconds(0.25f);
        const int writesBefore = writes;
        if (c.destroyComponent) {
            world.Destroy(host);
        } else {
            world.Destroy(host.object());
        }
        Frames(1);  // the owner is asked to go before this frame's tween step
        // Both sides are truth values: the count must stand still when the tween should stop and
        // must have moved when it should not.
        EXPECT_EQ(writes == writesBefore, c.stops);
        EXPECT_EQ(tween.IsActive(), !c.stops);
        // With the quarter second already run this passes the one second duration, so a surviving
        // tween completes here.
        Seconds(1);
        EXPECT_EQ(completions, c.stops ? 0 : 1) << "no completion for a tween that died with its owner";
        if (c.stops) {
            EXPECT_EQ(writes, writesBefore);
        }
    }
}

TEST_F(TweenTest, KillAllEndsOnlyTheTweensOfThatTarget) {
    Host& a = world.CreateObject("a").Add<Host>();
    Host& b = world.CreateObject("b").Add<Host>();
    float x = 0, y = 0, z = 0;
    Tween onA1 = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1).SetTarget(a);
    Tween onA2 = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1).SetTarget(a);
    Tween onB = Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1).SetTarget(b);
    // Tied to the object that holds component a, so it must be missing from the count of 2 below.
    Tween onObjectOfA = FloatTo(1, 1).SetTarget(a.object());
    Seconds(0.25f);
    EXPECT_EQ(Tweens::KillAll(a), 2);
    EXPECT_FALSE(onA1.IsActive());
    EXPECT_FALSE(onA2.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_TRUE(onObjectOfA.IsActive()) << "the object is another target than its component";
    // Passing true completes the tweens as Kill(true) does, which takes z from partway straight to
    // 1.
    EXPECT_EQ(Tweens::KillAll(b, true), 1);
    EXPECT_EQ(z, 1.0f);
}

TEST_F(TweenTest, PauseHoldsItAndRestartRewindsToTheStart) {
    Tween tween = FloatTo(1, 1);
    At(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    At(1.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    // The paused second does not count: play resumes at 0.5, and a quarter second later the value
    // is 0.75.
    tween.Play();
    At(1.75f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    // Restart writes the start value without waiting for a frame and leaves the tween playing, so
    // the full second runs again from 1.75 s to 2.75 s.
    tween.Restart();
    EXPECT_EQ(value, 0.0f) << "back to the start value at once";
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    At(2.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    At(2.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidFrame) {
    // A setter that kills its own tween, and one that kills the next tween before its turn.
    float a = 0, b = 0;
    int aWrites = 0, bWrites = 0;
    // The handles are declared first because the setters refer to them. That works since a setter
    // is not called before the first frame, when both have been assigned.
    Tween selfKilling, later;
    selfKilling = Tweens::To([&] { return a; },
                             [&](float v) {
                                 a = v;
                                 ++aWrites;
                                 selfKilling.Kill();
                                 later.Kill();
                             },
                             1.0f, 1);
    // Made after the tween that kills it, so its turn in the frame would come second; no write at
    // all shows that a kill takes effect within the same step.
    later = Tweens::To([&] { return b; },
                       [&](float v) {
                           b = v;
                           ++bWrites;
                       },
                       1.0f, 1);
    // Setters that kill their own tween on its final write, without and with completion.
    float c = 0, d = 0;
    int cCompletions = 0, dCompletions = 0;
    Tween killedAtEnd, completedAtEnd;
    killedAtEnd = Tweens::To([&] { return c; },
                             [&](float v) {
                                 c = v;
                                 // The exact comparison holds because the last write is the end
                                 // value itself, not a computed one near it.
                                 if (v == 1.0f) killedAtEnd.Kill();
                             },
                             1.0f, 0.05f)
                      .OnComplete(Count(cCompletions));
    completedAtEnd = Tweens::To([&] { return d; },
                                [&](float v) {
                                    d = v;
                                    // The tween is completed from inside the very write that would
                                    // complete it anyway, so two paths lead to the callback and
                                    // only one may call it.
                                    if (v == 1.0f) completedAtEnd.Kill(true);
                                },
                                1.0f, 0.05f)
                         .OnComplete(Count(dCompletions));
    // A completion that starts many more: they take freed slots after it and fresh ones, and
    // first move in the next frame.
    std::vector<float> spawned(3000, 0.0f);
    int spawnedWrites = 0;
    // Each new tween refers to an element of spawned, so the vector keeps its size while they run.
    FloatTo(1, 0.1f).OnComplete([&] {
        for (float& s : spawned) {
            Tweens::To([&s] { return s; },
                       [&s, &spawnedWrites](float v) {
                           s = v;
                           ++spawnedWrites;
                       },
                       1.0f, 1);
        }
    });
    // Made after the spawning tween and killed at once, these leave the freed slots that the new
    // tweens are to take; 3000 are more than these 1000 can hold.
    for (int i = 0; i < 1000; ++i) FloatTo(1, 1).Kill();
    // Just as long as the spawning tween, so its completion falls in the last of these frames,
    // after the two 0.05 s tweens have ended.
    Seconds(0.1f);
    EXPECT_EQ(aWrites, 1);
    EXPECT_EQ(bWrites, 0);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(cCompletions, 0) << "killed on its last write: no completion";
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(dCompletions, 1) << "completed from its last write: once";
    EXPECT_EQ(spawnedWrites, 0) << "made during the tween step: they wait for the next";
    // Everything made earlier has ended or been killed, so only the spawned tweens are left.
    EXPECT_EQ(tweens.ActiveCount(), spawned.size());
    Frames(1);
    EXPECT_EQ(spawnedWrites, static_cast<int>(spawned.size()));
    EXPECT_EQ(aWrites, 1);
}

TEST_F(TweenTest, TweensEndWithTheirWorld) {
    // A new tween joins the current world, here the second one and not the fixture's. The optional
    // lets the test destroy that world halfway.
    std::optional<World> other(std::in_place);  // now the current world
    float otherValue = 0;
    Tween tween = Tweens::To([&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    other->time().fixedFrameSeconds(kFrame);
    other->Step(kFrame);
    EXPECT_GT(otherValue, 0.0f) << "a world's tweens run without anyone making them";
    EXPECT_TRUE(tween.IsActive());
    other.reset();
    EXPECT_FALSE(tween.IsActive()) << "the handle outlives its world and reads as inert";
    // Completion is asked for on purpose: on an inert handle even that must do nothing, though the
    // world that ran the tween is gone.
    tween.Kill(true);
    Frames(1);
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace platform
