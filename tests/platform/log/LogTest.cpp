/*
 * Checks that log lines reach the open LogCapture objects with their level, and that errors are
 * also kept in a list of their own. Captures can be nested, and each one collects lines for as
 * long as it is in scope.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LogTest, CaptureSeesLinesWithLevelAndErrorsAreKept) {
    LogCapture capture;
    Log::Info("loading SC Sandbox");
    Log::Warning("slow frame");
    Log::Error("scenes/SC Broken.json: /name: expected a string, got 3");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains("SC Broken"));
    EXPECT_EQ(capture.Count("SC"), 2);
    const auto errors = Log::Errors();
    // Only the last error is compared, since the list is not tied to this capture and may hold
    // earlier ones.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "scenes/SC Broken.json: /name: expected a string, got 3");
}

TEST(LogTest, CaptureEndsWithItsScope) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Count("both"), 1);
    }
    Log::Info("outer only");
    EXPECT_EQ(outer.Count("both"), 1);
    EXPECT_EQ(outer.Count("outer only"), 1);
}

}  // namespace
}  // namespace platform
