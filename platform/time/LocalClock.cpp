/*
 * Answers the local date and time from one state shared by the whole process. While no clock is
 * set, Now reads the system; after Set it counts from a base of whole seconds plus the sum that
 * Advance builds up, until Reset. The methods that touch this state hold its mutex. Parse and
 * IsCalendarDate use no state.
 */
#include "platform/time/LocalClock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

struct ClockState {
    std::mutex mutex;
    bool set = false;
    long long base = 0;  // a set clock: local seconds since 1970-01-01 00:00:00 when it was set
    double since = 0;    // and the frame time since, summed apart so small steps add up exactly
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Reads the fields as plain calendar time with no zone or daylight saving, so each day has 86400
// seconds: 1970-01-02 01:00:00 gives 86400 + 3600 = 90000. The month must be 1..12, or the
// calendar conversion is unspecified.
long long ToSeconds(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days days{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
    return static_cast<long long>(days.time_since_epoch().count()) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSeconds(long long whole) {
    using namespace std::chrono;
    long long dayCount = whole / 86400;
    long long rest = whole % 86400;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest. For -1 that is
    // day 0 and rest -1, moved here to day -1 and rest 86399: 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --dayCount;
    }
    const year_month_day ymd{sys_days{days{dayCount}}};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalDateTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Succeeds only when the number takes up the whole text: "1x" stops early and fails, and " 1"
// fails because from_chars skips no blanks.
bool Number(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LocalDateTime::DateText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

std::string LocalDateTime::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

// With 0.9999999 seconds summed, the slack lifts the value past 1 and the clock shows the next
// second.
LocalDateTime LocalClock::Now() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // A hair of slack: frame times summed in floating point fall just short of whole seconds.
    return state.set ? FromSeconds(state.base + static_cast<long long>(std::floor(state.since + 1e-6))) : SystemNow();
}

void LocalClock::Set(const LocalDateTime& now) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.set = true;
    state.base = ToSeconds(now);
    state.since = 0;
}

void LocalClock::Advance(double seconds) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // The test also drops NaN, which would otherwise stay in the sum for good.
    if (state.set && seconds > 0) state.since += seconds;
}

void LocalClock::Reset() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.set = false;
    state.base = 0;
    state.since = 0;
}

bool LocalClock::IsSet() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.set;
}

// The range test comes first because the chrono types hold only small unsigned values. Then ok()
// checks month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
bool LocalClock::IsCalendarDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return false;
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

std::optional<LocalDateTime> LocalClock::Parse(std::string_view text) {
    // yyyy-MM-dd, then optionally T or a space and HH:mm[:ss].
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalDateTime t;
    if (!Number(text.substr(0, 4), t.year) || !Number(text.substr(5, 2), t.month) ||
        !Number(text.substr(8, 2), t.day) || !IsCalendarDate(t.year, t.month, t.day)) {
        return std::nullopt;
    }
    if (text.size() > 10) {
        // Length 16 is a date with HH:mm, 19 adds :ss. Fixing the length here keeps the indexes
        // below in range.
        if ((text[10] != 'T' && text[10] != ' ') || (text.size() != 16 && text.size() != 19)) return std::nullopt;
        if (text[13] != ':' || !Number(text.substr(11, 2), t.hour) || !Number(text.substr(14, 2), t.minute))
            return std::nullopt;
        if (text.size() == 19 && (text[16] != ':' || !Number(text.substr(17, 2), t.second))) return std::nullopt;
        if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    }
    return t;
}

}  // namespace platform
