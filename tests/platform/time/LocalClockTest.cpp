/*
 * Checks that a clock for local dates and times parses text, and that once set it moves on with a
 * world's frames. The set time is static state that outlives a test, so the fixture hands the
 * clock back to the system after each one.
 */
#include "platform/time/LocalClock.h"

#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace platform {
namespace {

class LocalClockTest : public ::testing::Test {
protected:
    ~LocalClockTest() override { LocalClock::Reset(); }
};

TEST_F(LocalClockTest, ParsesLocalTimesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // A missing time reads as midnight and missing seconds as 0. 29 February passes for 2028, a
    // leap year, and fails for 2027.
    const Case cases[] = {
        {"2028-06-14T21:59:00", LocalDateTime{2028, 6, 14, 21, 59, 0}},
        {"2028-06-14 07:05", LocalDateTime{2028, 6, 14, 7, 5, 0}},
        {"2028-02-29", LocalDateTime{2028, 2, 29, 0, 0, 0}},
        {"2027-02-29T10:00:00", std::nullopt},
        {"2028-13-01T10:00:00", std::nullopt},
        {"2028-06-14T24:00:00", std::nullopt},
        {"2028-06-14T12:60:00", std::nullopt},
        {"2028-06-14T12:00:00Z", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalClock::Parse(c.text), c.expected) << c.text;
}

TEST_F(LocalClockTest, ASetClockRunsWithTheFramesAcrossMidnightAndTheMonth) {
    LocalClock::Set({2028, 6, 30, 23, 59, 58});
    EXPECT_EQ(LocalClock::Now().DateText(), "06/30/2028");
    World world;
    world.time().fixedFrameSeconds(0.05f);
    for (int i = 0; i < 60; ++i) world.Step(0.05);  // three seconds
    // Sixty frames of 0.05 s take 23:59:58 two seconds to midnight and one past it, and after 30
    // June comes 1 July.
    EXPECT_EQ(LocalClock::Now(), (LocalDateTime{2028, 7, 1, 0, 0, 1}));
    EXPECT_EQ(LocalClock::Now().DateText(), "07/01/2028");
    EXPECT_EQ(LocalClock::Now().Text(), "2028-07-01T00:00:01");
    LocalClock::Reset();
    EXPECT_FALSE(LocalClock::IsSet());
    EXPECT_GE(LocalClock::Now().year, 2024);  // the system's clock again
}

}  // namespace
}  // namespace platform
