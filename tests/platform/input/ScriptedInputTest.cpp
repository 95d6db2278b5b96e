/*
 * Plays JSON scripts of timed events into Input and checks in which frame each one lands. A script
 * is parsed once, then Frame() advances it with rising times, and the assertions read the shared
 * Input, which each playback test resets first. Loading from disk and the errors for malformed
 * scripts are covered at the end.
 */
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

// Starts a frame at `now` the way the frame loop does: edges cleared, then the script's events.
Input& Frame(ScriptedInput& script, double now) {
    // The returned reference is to the shared Input, so a test can keep it from one call and go on
    // reading it after later frames.
    Input& input = Input::Current();
    input.BeginFrame();
    script.Advance(now, input);
    return input;
}

ScriptedInput MustParse(std::string_view json) {
    auto script = ScriptedInput::Parse(json);
    // A failed parse is recorded as a test failure, but an empty script is returned so that the
    // empty optional is not dereferenced.
    EXPECT_TRUE(script.has_value()) << json;
    return script ? std::move(*script) : ScriptedInput();
}

TEST(ScriptedInputTest, EventsArriveInTheFrameTheirTimeIsReached) {
    Input::Reset();
    auto script = MustParse(R"([{"t": 0.5, "type": "down", "x": 100, "y": 200},
                                {"t": 0.75, "type": "move", "x": 120, "y": 210},
                                {"t": 1.0, "type": "up"},
                                {"t": 2, "type": "key", "key": "Escape"}])");
    EXPECT_FALSE(Frame(script, 0.49).PointerHeld());

    Input& input = Frame(script, 0.5);  // exactly on time counts
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));

    // The move was due at 0.75, between two frames, and is delivered by the first frame at or
    // after that time.
    Frame(script, 0.8);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(120, 210));

    // This up gives no x and y, so the pointer stays at the last move, (120, 210).
    Frame(script, 1.01);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(120, 210));

    Frame(script, 1.99);
    EXPECT_FALSE(input.KeyHeld(Key::Escape));
    Frame(script, 2.0);
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    // The last listed event has been delivered, but the release of Escape is still pending, so the
    // script is not finished.
    EXPECT_FALSE(script.Finished());
    Frame(script, 2.02);  // a press is released the frame after
    EXPECT_TRUE(input.KeyUp(Key::Escape));
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, SeveralEventsDueInOneFrameAllArriveInOrder) {
    Input::Reset();
    // The up is listed before the down but is due later, so playback goes by time. The two texts
    // share 0.15 and keep their listed order, which gives "好的".
    auto script = MustParse(R"([{"t": 0.15, "type": "up", "x": 7, "y": 8},
                                {"t": 0.1, "type": "down", "x": 1, "y": 2},
                                {"t": 0.15, "type": "text", "text": "好"},
                                {"t": 0.15, "type": "text", "text": "的"}])");
    Input& input = Frame(script, 0.2);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(7, 8));
    EXPECT_EQ(input.Text(), "好的");
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, HeldKeyPressIsReleasedAfterItsHold) {
    Input::Reset();
    auto script = MustParse(R"([{"t": 1, "type": "key", "key": "Space", "hold": 0.5},
                                {"t": 1.2, "type": "keydown", "key": "A"},
                                {"t": 1.3, "type": "keyup", "key": "A"}])");
    Input& input = Frame(script, 1.0);
    EXPECT_TRUE(input.KeyDown(Key::Space));
    // Both A events, at 1.2 and 1.3, fall between the frames at 1.0 and 1.49, so both edges show
    // at once. Space is due for release at 1 + 0.5 = 1.5 and is still held.
    Frame(script, 1.49);
    EXPECT_TRUE(input.KeyHeld(Key::Space));
    EXPECT_TRUE(input.KeyDown(Key::A));
    EXPECT_TRUE(input.KeyUp(Key::A));
    Frame(script, 1.5);
    EXPECT_TRUE(input.KeyUp(Key::Space));
}

TEST(ScriptedInputTest, LoadsFromAFile) {
    // The process id keeps test runs going on at the same time from using the same file.
    const auto path = std::filesystem::temp_directory_path() / ("gyre-script-" + std::to_string(getpid()) + ".json");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << R"([{"t": 0, "type": "down", "x": 3, "y": 4}])";
    auto script = ScriptedInput::Load(path.string());
    // Removed before the assertion, so a failure leaves no file behind, and the second Load below
    // finds the path missing.
    std::filesystem::remove(path);
    ASSERT_TRUE(script.has_value());
    Input::Reset();
    EXPECT_TRUE(Frame(*script, 0).PointerDown());

    LogCapture log;
    EXPECT_FALSE(ScriptedInput::Load(path.string()).has_value());
    EXPECT_TRUE(log.Contains(path.string()));
}

TEST(ScriptedInputTest, BadScriptsAreRefusedNamingTheJsonPath) {
    // Each error is a part of the logged text. Paths count from zero, so /1/t is the "t" of the
    // second event.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"t": 0, "type": "up"})", "script: expected an array"},
        {R"([{"t": 0, "type": "up"}, {"type": "up"}])", "script: /1/t: expected a time"},
        {R"([{"t": -1, "type": "up"}])", "/0/t: expected a time"},
        {R"([{"t": "soon", "type": "up"}])", "/0/t: expected a number, got \"soon\""},
        {R"([{"t": 0, "type": "down", "x": 1}])", "/0: expected both \"x\" and \"y\""},
        {R"([{"t": 0, "type": "move"}])", "/0: expected both"},
        {R"([{"t": 0, "type": "key", "key": "Esc"}])", "/0/key: expected a key name, got \"Esc\""},
        {R"([{"t": 0, "type": "jump"}])", "/0/type: unknown event type \"jump\""},
        {R"([{"t": 0, "type": "text"}])", "/0/text: expected a string"},
        {R"([3])", "/0: expected an object, got 3"},
        {R"([{"t": 0, )", "script: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        EXPECT_FALSE(ScriptedInput::Parse(c.json).has_value());
        // Must be an ASSERT, since the next line indexes the first log line. One bad script gives
        // exactly one error.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(c.error)) << log.Lines()[0].text;
    }
}

}  // namespace
}  // namespace platform
