/*
 * Feeds hand-made events to Input and checks what a frame would then read: press and release
 * edges, held state, pointer position and text. The Input object is shared, so each test that
 * pushes events calls Reset() first, then BeginFrame() before the first Push(). The edge tests
 * describe their frames as tables and leave that order of calls to RunFrames.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// One button's state as read in one frame. The defaulted comparison lets a single EXPECT_EQ cover
// all three flags.
struct Edges {
    bool down, held, up;
    friend bool operator==(const Edges&, const Edges&) = default;
};

// The expected states apply after the last event of the frame, not after each event.
struct Frame {
    std::vector<InputEvent> events;
    Edges pointer;
    Edges escape;
};

// Runs the frames through a fresh Input and checks the pointer and Escape state after each.
void RunFrames(const std::vector<Frame>& frames) {
    Input::Reset();
    Input& input = Input::Current();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Clears the edges of the previous frame but not the held state, which is why an empty
        // frame after a press reads as kHeld.
        input.BeginFrame();
        for (const InputEvent& event : frames[i].events) input.Push(event);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Edges{input.PointerDown(), input.PointerHeld(), input.PointerUp()}), frames[i].pointer);
        EXPECT_EQ((Edges{input.KeyDown(Key::Escape), input.KeyHeld(Key::Escape), input.KeyUp(Key::Escape)}),
                  frames[i].escape);
    }
}

constexpr Edges kIdle{false, false, false};
constexpr Edges kPressed{true, true, false};
constexpr Edges kHeld{false, true, false};
constexpr Edges kReleased{false, false, true};
// A press and release within one frame: both edges show, but the button is already up when the
// frame is read.
constexpr Edges kTapped{true, false, true};

TEST(InputTest, DownIsAnEdgeOfOneFrameAndHeldLastsUntilUp) {
    RunFrames({
        {{InputEvent::PointerDown({10, 20})}, kPressed, kIdle},
        {{}, kHeld, kIdle},
        {{InputEvent::PointerMove({30, 40}), InputEvent::KeyDown(Key::Escape)}, kHeld, kPressed},
        {{InputEvent::PointerUp(), InputEvent::KeyUp(Key::Escape)}, kReleased, kReleased},
        {{}, kIdle, kIdle},
    });
}

TEST(InputTest, PressAndReleaseInOneFrameGiveBothEdges) {
    RunFrames({
        {{InputEvent::PointerDown({1, 1}), InputEvent::PointerUp(), InputEvent::KeyDown(Key::Escape),
          InputEvent::KeyUp(Key::Escape)},
         kTapped, kTapped},
        {{}, kIdle, kIdle},
        // Released and pressed again in the same frame: both edges, and still held.
        {{InputEvent::PointerDown({1, 1})}, kPressed, kIdle},
        {{InputEvent::PointerUp(), InputEvent::PointerDown({2, 2})}, {true, true, true}, kIdle},
    });
}

TEST(InputTest, RepeatedDownsWhileHeldAndUpsWhileReleasedAreNoEdges) {
    // Edges mark changes of state, not events: the up in frame 0 has no press to end, and the
    // downs in frame 2 find the button and key already held.
    RunFrames({
        {{InputEvent::PointerUp(), InputEvent::KeyUp(Key::Escape)}, kIdle, kIdle},
        {{InputEvent::PointerDown({0, 0}), InputEvent::KeyDown(Key::Escape)}, kPressed, kPressed},
        {{InputEvent::PointerDown({5, 5}), InputEvent::KeyDown(Key::Escape), InputEvent::KeyDown(Key::Escape)},
         kHeld, kHeld},
    });
}

TEST(InputTest, PointerPositionFollowsEventsThatCarryOne) {
    Input::Reset();
    Input& input = Input::Current();
    input.BeginFrame();
    input.Push(InputEvent::PointerDown({100, 200}));
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
    input.Push(InputEvent::PointerMove({110, 190}));
    // An up without a position leaves the pointer where the last move put it, at (110, 190).
    input.Push(InputEvent::PointerUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(110, 190));
    input.Push(InputEvent::PointerUp(Vec2{0, 0}));  // not held: no edge, but the position still moves
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
}

TEST(InputTest, KeysAreIndependent) {
    Input::Reset();
    Input& input = Input::Current();
    input.BeginFrame();
    input.Push(InputEvent::KeyDown(Key::A));
    input.Push(InputEvent::KeyDown(Key::Num9));
    // Releasing A must not disturb Num9, which went down in the same frame and stays held.
    input.Push(InputEvent::KeyUp(Key::A));
    EXPECT_TRUE(input.KeyUp(Key::A));
    EXPECT_TRUE(input.KeyHeld(Key::Num9));
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_FALSE(input.KeyHeld(Key::B));
}

TEST(InputTest, TextCollectsWithinAFrameOnly) {
    Input::Reset();
    Input& input = Input::Current();
    input.BeginFrame();
    input.Push(InputEvent::Text("张"));
    // A second text event in the same frame is appended to the first, in the order pushed.
    input.Push(InputEvent::Text("三 7"));
    EXPECT_EQ(input.Text(), "张三 7");
    input.BeginFrame();
    EXPECT_EQ(input.Text(), "");
}

TEST(InputTest, KeyNamesParseBack) {
    EXPECT_EQ(ParseKey("Escape"), Key::Escape);
    EXPECT_EQ(ParseKey("Backspace"), Key::Backspace);
    EXPECT_EQ(ParseKey("Z"), Key::Z);
    EXPECT_EQ(ParseKey("Num0"), Key::Num0);
    EXPECT_EQ(KeyName(Key::Enter), "Enter");
    for (const char* bad : {"escape", "", "AA", "F1"}) EXPECT_FALSE(ParseKey(bad).has_value()) << bad;
}

}  // namespace
}  // namespace platform
