#pragma once
// The device's local date and time of day. It follows the system clock unless a run or a test
// sets it (`--set clock.now=2028-06-14T21:59:00`); a set clock then moves on with the frames'
// real time, so fixed-step runs see the same hours every time.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
    // "MM/dd/yyyy".
    std::string DateText() const;
    // "yyyy-MM-ddTHH:mm:ss".
    std::string Text() const;
};

class LocalClock {
public:
    static LocalDateTime Now();
    // Sets the clock; it runs on from here as frames pass.
    static void Set(const LocalDateTime& now);
    // Moves a set clock on by `seconds` (each frame's real time does this); nothing for the system clock.
    static void Advance(double seconds);
    // Back to the system clock.
    static void Reset();
    static bool IsSet();

    // "yyyy-MM-ddTHH:mm:ss" (or with a space, or a date alone) checked as a calendar date and time.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    static bool IsCalendarDate(int year, int month, int day);
};

}  // namespace platform
