/*
 * Holds the tweens listed by AnimatingMembers() to one shared in/out contract, row by row. A row
 * builds its object and returns a TweenProbe, through which a test starts animations, reads or
 * pokes the animated value and listens for completion without knowing the concrete type. The tests
 * then step time forward and compare the value with a linear course of one second. Where the
 * members differ, a table of names inside the test says which behaviour each one has. The rows of
 * a test share one world, so objects from earlier passes are still there in later ones.
 */
#include "tween/TwoStateTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TestWorld.h"
#include "tween/TweenProbe.h"

namespace gyre::testing {
namespace {

constexpr float kNear = 0.02f;

class TwoStateTweenTest : public TestWorld {
protected:
    // `configure` goes to the row's own factory. The frame that follows lets the start step run,
    // so a test's first In() or Out() cannot be overwritten by the start state.
    TweenProbe Make(const MemberRow& row, bool startState, std::function<void(platform::Component&)> configure = {}) {
        TweenProbe p = row.make(world, startState, std::move(configure));
        Frames(1);  // the start step
        return p;
    }
    // The value a linear one-second animation from `from` to `to` has after `seconds`.
    static float Linear(float from, float to, float seconds) { return from + (to - from) * seconds; }
};

TEST_F(TwoStateTweenTest, StartUpTakesTheStartStateAndItsValue) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        for (bool in : {true, false}) {
            TweenProbe p = Make(row, in);
            EXPECT_EQ(p.state(), in);
            EXPECT_NEAR(p.read(), in ? p.in : p.out, kNear);
        }
    }
}

TEST_F(TwoStateTweenTest, InOnAMemberThatIsInLeavesAHandSetValueAlone) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, true);
        // The midpoint differs from both end values, so a snap as well as a restarted animation
        // would show. With 1 and 0 the poke leaves 0.5, and an animation started by In() would
        // have reached 1 after 1.2 s.
        const float byHand = (p.in + p.out) / 2;
        p.poke(byHand);
        p.In();
        Seconds(1.2f);
        EXPECT_TRUE(p.state());
        EXPECT_NEAR(p.read(), byHand, kNear);
    }
}

TEST_F(TwoStateTweenTest, OutHalfwayThroughInSnapsToInThenTakesTheWholeOutTime) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, false);
        p.In();
        Seconds(0.5f);
        EXPECT_NEAR(p.read(), Linear(p.out, p.in, 0.5f), kNear);
        // With in 1 and out 0 the value goes from 0.5 up to 1 at once, is back at 0.5 half a
        // second later, and ends at 0.
        p.Out();
        EXPECT_NEAR(p.read(), p.in, kNear) << "snapped to the in value first";
        EXPECT_FALSE(p.state());
        Seconds(0.5f);
        EXPECT_NEAR(p.read(), Linear(p.in, p.out, 0.5f), kNear) << "halfway through a full out time";
        // 0.5 + 0.55 s is just past the full second, so the end is reached even if the frames do
        // not add up to exactly one second.
        Seconds(0.55f);
        EXPECT_NEAR(p.read(), p.out, kNear);
    }
}

TEST_F(TwoStateTweenTest, WritingStateHalfwayTurnsBackFromWhereTheValueIs) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, false);
        p.In();
        Seconds(0.5f);
        const float turn = p.read();
        // Unlike Out(), writing the state keeps the current value as the starting point but still
        // takes a full second. From 0.5 towards 0, half a second later gives 0.25.
        p.State(false);
        EXPECT_NEAR(p.read(), turn, kNear) << "no snap";
        Seconds(0.5f);
        EXPECT_NEAR(p.read(), Linear(turn, p.out, 0.5f), kNear);
        Seconds(0.55f);
        EXPECT_NEAR(p.read(), p.out, kNear);
        p.State(false);  // the state it has: nothing starts
        // Moved off the out value, so that an animation started by the write above would be seen:
        // from 0.5, a fifth of a second would already shift the value by 0.1, well beyond kNear.
        p.poke(turn);
        Seconds(0.2f);
        EXPECT_NEAR(p.read(), turn, kNear);
    }
}

TEST_F(TwoStateTweenTest, ForceInOnAMemberThatIsInRestartsFromTheOutValue) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, true);
        // In() does nothing on a member that is already in; ForceIn() writes the out value at once
        // and plays the whole animation again.
        p.ForceIn();
        EXPECT_TRUE(p.state());
        EXPECT_NEAR(p.read(), p.out, kNear);
        Seconds(0.5f);
        EXPECT_NEAR(p.read(), Linear(p.out, p.in, 0.5f), kNear);
        Seconds(0.55f);
        EXPECT_NEAR(p.read(), p.in, kNear);
    }
}

TEST_F(TwoStateTweenTest, ForceSetStateJumpsWithoutStoppingARunningAnimation) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, false);
        p.In();
        Seconds(0.25f);
        // State and value jump to out, but the in animation lives on and overwrites the value from
        // the next step. By 1.25 s it has ended at the in value, although the state was set to
        // out.
        p.ForceSetState(false);
        EXPECT_FALSE(p.state());
        EXPECT_NEAR(p.read(), p.out, kNear);
        Seconds(1.0f);
        EXPECT_NEAR(p.read(), p.in, kNear) << "the running animation wrote on to its end";
    }
}

TEST_F(TwoStateTweenTest, CompletionEventsComeOncePerAnimation) {
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, false);
        int ins = 0, outs = 0;
        p.onInComplete->AddListener([&] { ++ins; });
        p.onOutComplete->AddListener([&] { ++outs; });
        p.In();
        Seconds(0.5f);
        p.State(false);  // kills the in animation: no in completion
        Seconds(1.1f);
        EXPECT_EQ(ins, 0);
        EXPECT_EQ(outs, 1);
        // This animation also ends within the pass. That matters because the listeners hold
        // references to `ins` and `outs`, which go out of scope while the object stays in the
        // world.
        p.In();
        Seconds(1.1f);
        EXPECT_EQ(ins, 1);
        EXPECT_FALSE(p.object->IsDestroying());
    }
}

// Pause: real-time animations run on at time scale 0, game-time ones wait for the game. The
// outline member has no choice and always waits.
TEST_F(TwoStateTweenTest, UnderPauseOnlyRealTimeAnimationsComplete) {
    for (const auto& row : AnimatingMembers()) {
        for (bool realTime : {true, false}) {
            SCOPED_TRACE(row.name + (realTime ? " real time" : " game time"));
            // Set before Make(), whose start frame has to run at normal speed.
            world.time().timeScale(1);
            // Each value type gives a separate TwoStateTween class, so the field is reached by
            // trying them in turn; a cast that does not match yields null and is skipped. A tween
            // over a further value type would need its own line here.
            TweenProbe p = Make(row, false, [realTime](platform::Component& c) {
                if (auto* t = dynamic_cast<TwoStateTween<float>*>(&c)) t->ignoreTimeScale = realTime;
                if (auto* t = dynamic_cast<TwoStateTween<platform::Vec3>*>(&c)) t->ignoreTimeScale = realTime;
                if (auto* t = dynamic_cast<TwoStateTween<platform::Vec4>*>(&c)) t->ignoreTimeScale = realTime;
                if (auto* t = dynamic_cast<TwoStateTween<platform::Color>*>(&c)) t->ignoreTimeScale = realTime;
            });
            int done = 0;
            p.onInComplete->AddListener([&] { ++done; });
            world.time().timeScale(0);
            p.In();
            Seconds(1.2f);
            const bool runs = realTime && row.name != "TweenOutlineWidth";
            EXPECT_EQ(done, runs ? 1 : 0);
            EXPECT_NEAR(p.read(), runs ? p.in : p.out, kNear);
            world.time().timeScale(1);
            // Real-time animations finished during the pause and must not complete a second time;
            // the waiting ones complete now. Both cases therefore end with a count of 1.
            Seconds(1.2f);
            EXPECT_EQ(done, 1) << "the game went on";
        }
    }
}

// Members with `ignoreStartState` keep an `In()` made in the frame of their creation; the
// others take their start state over it when they start.
TEST_F(TwoStateTweenTest, InOnTheFrameOfCreationSurvivesStartUpOnlyWithIgnoreStartState) {
    const std::vector<std::string> keepsIt = {"TweenAudioPitch", "TweenAudioVolume", "TweenMPB", "TweenOutlineWidth",
                                              "TweenPPVWeight",  "TweenPosition",    "TweenScale"};
    for (const auto& row : AnimatingMembers()) {
        SCOPED_TRACE(row.name);
        // Goes round Make(), whose extra frame would run the start step before In() is called.
        TweenProbe p = row.make(world, false, {});
        p.In();
        Frames(1);
        const bool kept = std::find(keepsIt.begin(), keepsIt.end(), row.name) != keepsIt.end();
        // The start state is out, so the members not listed fall back to false here. Only their
        // state is reset: the animation goes on, which is why the value below reaches in for every
        // row.
        EXPECT_EQ(p.state(), kept);
        Seconds(1.1f);
        EXPECT_NEAR(p.read(), p.in, kNear) << "the in animation ran either way";
    }
}

// One In() of a pulse plays in, then out. Every pulsing member raises onInComplete before its
// out animation starts, except the outline member, which starts it first.
TEST_F(TwoStateTweenTest, APulsePlaysInThenOutWithTheMembersOwnOrder) {
    // The flag tells whether the state already reads out when onInComplete is heard.
    const std::vector<std::pair<std::string, bool>> pulsing = {
        {"TweenAlpha", false}, {"TweenMPB", false}, {"TweenScale", false}, {"TweenOutlineWidth", true}};
    for (const auto& row : AnimatingMembers()) {
        const auto found = std::find_if(pulsing.begin(), pulsing.end(), [&](const auto& p) { return p.first == row.name; });
        if (found == pulsing.end()) continue;
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, false, [](platform::Component& c) {
            if (auto* t = dynamic_cast<TwoStateTween<float>*>(&c)) t->triggerOutWhenInComplete = true;
            if (auto* t = dynamic_cast<TwoStateTween<platform::Vec3>*>(&c)) t->triggerOutWhenInComplete = true;
            if (auto* t = dynamic_cast<TwoStateTween<platform::Vec4>*>(&c)) t->triggerOutWhenInComplete = true;
        });
        std::vector<std::string> heard;
        bool outStartedBeforeInComplete = false;
        p.onInComplete->AddListener([&] {
            heard.push_back("in");
            // Sampled inside the listener, because after the frame both orders look the same.
            outStartedBeforeInComplete = !p.state();
        });
        p.onOutComplete->AddListener([&] { heard.push_back("out"); });
        p.In();
        // The in animation ends at 1 s, so the out animation is about 0.05 s old: from 1 towards 0
        // the value is near 0.95. The strict comparison below relies on these rows having an out
        // value lower than their in value.
        Seconds(1.05f);
        EXPECT_EQ(heard, std::vector<std::string>{"in"});
        EXPECT_EQ(outStartedBeforeInComplete, found->second);
        EXPECT_FALSE(p.state());
        EXPECT_LT(p.read(), p.in) << "on its way out";
        Seconds(1.05f);
        EXPECT_EQ(heard, (std::vector<std::string>{"in", "out"}));
        EXPECT_NEAR(p.read(), p.out, kNear);
    }
}

// With destroyWhenOut the alpha and colour members ask for the deletion before raising
// onOutComplete; the others raise it first. The object goes at the end of the frame either way.
TEST_F(TwoStateTweenTest, DestroyWhenOutAsksForTheDeletionBeforeOrAfterTheEvent) {
    // The flag is what IsDestroying() returns while onOutComplete is being raised.
    const std::vector<std::pair<std::string, bool>> rows = {{"TweenAlpha", true},        {"TweenColor", true},
                                                            {"TweenPosition", false},    {"TweenAudioPitch", false},
                                                            {"TweenScale", false},       {"TweenPPVWeight", false}};
    for (const auto& row : AnimatingMembers()) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == row.name; });
        if (found == rows.end()) continue;
        SCOPED_TRACE(row.name);
        TweenProbe p = Make(row, true, [](platform::Component& c) {
            if (auto* t = dynamic_cast<TwoStateTween<float>*>(&c)) t->destroyWhenOut = true;
            if (auto* t = dynamic_cast<TwoStateTween<platform::Vec3>*>(&c)) t->destroyWhenOut = true;
            if (auto* t = dynamic_cast<TwoStateTween<platform::Color>*>(&c)) t->destroyWhenOut = true;
        });
        // Taken while the object exists; the Ref tests false once it is deleted, which the raw
        // pointer in the probe could not show.
        platform::Ref<platform::SceneObject> object(p.object);
        // Empty until the event is heard, which keeps "never raised" apart from "raised before the
        // deletion was asked for".
        std::optional<bool> deletingWhenHeard;
        p.onOutComplete->AddListener([&] { deletingWhenHeard = p.object->IsDestroying(); });
        p.Out();
        Seconds(1.05f);
        ASSERT_TRUE(deletingWhenHeard.has_value());
        EXPECT_EQ(*deletingWhenHeard, found->second);
        EXPECT_FALSE(object) << "deleted at the end of the frame";
    }
}

}  // namespace
}  // namespace gyre::testing
