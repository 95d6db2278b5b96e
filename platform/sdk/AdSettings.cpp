/*
 * Keeps one process-wide set of settings behind a mutex and fills it from text. File entries and
 * single overrides both go through Assign, so they obey the same keys and ranges. Load fills a
 * separate object and publishes it at the end, while Set edits the shared one under the lock.
 * Since Load replaces the whole set, overrides have to be applied after it.
 */
#include "platform/sdk/AdSettings.h"

#include "platform/content/detail/ContentLimits.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

namespace platform {
namespace {

struct SettingsState {
    std::mutex mutex;
    AdSettings settings;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
SettingsState& State() {
    static SettingsState state;
    return state;
}

// Set compares the reason with this text to choose its wording, so Assign has to return exactly
// this for an unknown key.
constexpr const char* kUnknown = "is not a setting of the advertising network";

// Also true for empty text, so a caller that needs at least one digit has to check the length
// itself.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 8-4-4-4-12 lower-case hex digits, or empty (not set for this build).
bool IsUnitId(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The positions follow from the group lengths: 8, then 8+1+4 = 13, then 18 and 23. The
        // last twelve digits fill 24 to 35, which makes 36 characters.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Empty text passes and means that no app id is set; AdSdk::Init then reports failure.
bool IsAppId(std::string_view text) { return text.size() <= 32 && AllDigits(text); }

// The whole text has to be a number: from_chars stops at the first character it cannot use, so
// "1.5s" leaves ptr short of the end and is refused. The isfinite test is needed because
// from_chars accepts "inf" and "nan".
std::optional<double> ParseDouble(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Out-of-range values come back as an error instead of wrapping. For an unsigned type from_chars
// takes no minus sign, so a seed of "-1" is refused too.
template <typename Int>
std::optional<Int> ParseInt(const std::string& text) {
    Int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Parses `value` into the knob `key` of `s`; the reason when it cannot.
std::optional<std::string> Assign(AdSettings& s, const std::string& key, const std::string& value) {
    // Both bounds are inclusive, and the field is written only after the check, so a refused value
    // leaves the earlier one in place. For fillRate, "1" is stored and "1.01" is not.
    const auto number = [&](double& field, double low, double high, const char* what) -> std::optional<std::string> {
        const auto parsed = ParseDouble(value);
        if (!parsed || *parsed < low || *parsed > high) return std::string("expects ") + what;
        field = *parsed;
        return std::nullopt;
    };
    // The check is a plain function pointer, so a lambda passed here must not capture anything.
    const auto text = [&](std::string& field, bool (*valid)(std::string_view), const char* what)
        -> std::optional<std::string> {
        if (!valid(value)) return std::string("expects ") + what;
        field = value;
        return std::nullopt;
    };
    const auto unitId = [&](std::string& field) { return text(field, IsUnitId, "a lower-case hyphenated UUID"); };
    constexpr double kDay = 86400;

    if (key == "backend") {
        if (value != "network" && value != "editor") return "expects network or editor";
        s.backend = value;
    } else if (key == "appId") {
        return text(s.appId, IsAppId, "decimal digits");
    } else if (key == "rewardedCodeId") {
        // Empty text fails the length test, so unlike the unit ids this one cannot be cleared
        // through an override.
        return text(s.rewardedCodeId, [](std::string_view t) { return t.size() == 9 && AllDigits(t); },
                    "a 9-digit decimal code id");
    } else if (key == "vantaroSplashUnitId") {
        return unitId(s.vantaroSplashUnitId);
    } else if (key == "vantaroBannerUnitId") {
        return unitId(s.vantaroBannerUnitId);
    } else if (key == "vantaroRewardedVideoUnitId") {
        return unitId(s.vantaroRewardedVideoUnitId);
    } else if (key == "vantaroInterstitialUnitId") {
        return unitId(s.vantaroInterstitialUnitId);
    } else if (key == "initSucceeds") {
        if (value != "true" && value != "false") return "expects true or false";
        s.initSucceeds = value == "true";
    } else if (key == "initSeconds") {
        return number(s.initSeconds, 0, kDay, "seconds from 0 to 86400");
    } else if (key == "loadSeconds") {
        return number(s.loadSeconds, 0, kDay, "seconds from 0 to 86400");
    } else if (key == "cacheSeconds") {
        return number(s.cacheSeconds, 0, kDay, "seconds from 0 to 86400");
    } else if (key == "videoSeconds") {
        return number(s.videoSeconds, 0, kDay, "seconds from 0 to 86400");
    } else if (key == "skippableAfter") {
        // The lower bound lets any value from -1 up to 0 through, so "-0.5" is stored and counts
        // as never, like -1.
        return number(s.skippableAfter, -1, kDay, "seconds up to 86400, or -1 for never");
    } else if (key == "fillRate") {
        return number(s.fillRate, 0, 1, "a rate from 0 to 1");
    } else if (key == "verifyRate") {
        return number(s.verifyRate, 0, 1, "a rate from 0 to 1");
    } else if (key == "videoErrorRate") {
        return number(s.videoErrorRate, 0, 1, "a rate from 0 to 1");
    } else if (key == "rewardAmount") {
        const auto parsed = ParseInt<int>(value);
        if (!parsed || *parsed < 0) return "expects a whole number of 0 or more";
        s.rewardAmount = *parsed;
    } else if (key == "rewardName") {
        if (value.empty() || value.size() > 64) return "expects a name of 1 to 64 characters";
        s.rewardName = value;
    } else if (key == "expireSeconds") {
        // Zero is refused for the lifetime, whereas rewardAmount accepts it.
        const auto parsed = ParseInt<int>(value);
        if (!parsed || *parsed <= 0) return "expects a whole number of seconds above 0";
        s.expireSeconds = *parsed;
    } else if (key == "seed") {
        const auto parsed = ParseInt<std::uint64_t>(value);
        if (!parsed) return "expects a whole number of 0 or more";
        s.seed = *parsed;
    } else {
        return kUnknown;
    }
    return std::nullopt;
}

// Turns a JSON scalar into the text an override would carry, so the number 0.9 and the string
// "0.9" end up the same. A number keeps its JSON form: 5.0 becomes "5.0", which the whole-number
// settings refuse. Null, lists and objects give nothing, and Load logs them.
std::optional<std::string> AsText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

AdSettings AdSettings::Current() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void AdSettings::Load(const std::string& servicesJsonPath) {
    // Starts from the defaults, not from the current settings; this is what drops earlier
    // overrides, and what remains when the file is unreadable or malformed.
    AdSettings loaded;
    std::ifstream in(servicesJsonPath, std::ios::binary);
    if (!in) {
        Log::Warning(servicesJsonPath + ": cannot be read; the advertising network keeps its defaults");
    } else {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The nesting is checked on the raw text, before the parser sees it.
        if (detail::NestedTooDeep(text)) {
            Log::Error(servicesJsonPath + ": " + detail::NestedTooDeepReason());
        } else try {
            const nlohmann::json root = nlohmann::json::parse(text);
            // An object without an "ads" entry matches none of the branches below and keeps the
            // defaults without a log line.
            const auto ads = root.is_object() ? root.find("ads") : root.end();
            if (!root.is_object()) {
                Log::Error(servicesJsonPath + ": expected an object, got " + root.type_name());
            } else if (ads != root.end() && !ads->is_object()) {
                Log::Error(servicesJsonPath + ": /ads: expected an object, got " + ads->dump());
            } else if (ads != root.end()) {
                for (const auto& [key, value] : ads->items()) {
                    // Building the path with json_pointer escapes special characters in the key:
                    // "a/b" is logged as /ads/a~1b.
                    const std::string pointer = (nlohmann::json::json_pointer("/ads") / key).to_string();
                    const auto text = AsText(value);
                    // A refused entry is only logged and the loop goes on, so one bad value does
                    // not cost the others.
                    const auto why = text ? Assign(loaded, key, *text) : std::optional<std::string>("expects a value");
                    if (why) Log::Error(servicesJsonPath + ": " + pointer + ": " + *why + ", got " + value.dump());
                }
            }
        } catch (const nlohmann::json::exception& e) {
            // A syntax error arrives here before any entry has been assigned, so the defaults are
            // what gets published.
            Log::Error(servicesJsonPath + ": " + e.what());
        }
    }
    // Publishing in one assignment under the lock means a reader gets the old set or the new one,
    // not a mixture.
    Use(loaded);
}

bool AdSettings::Set(const std::string& key, const std::string& value, std::string& why) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    // Assign works directly on the shared settings, so the other values stay as they are and the
    // lock must cover the whole call.
    if (auto reason = Assign(state.settings, key, value)) {
        // For fillRate set to "2" the text reads: setting "ads.fillRate" expects a rate from 0 to
        // 1, got "2". On success why is left untouched.
        why = *reason == kUnknown ? "unknown setting \"ads." + key + "\""
                                  : "setting \"ads." + key + "\" " + *reason + ", got \"" + value + "\"";
        return false;
    }
    return true;
}

void AdSettings::Reset() { Use(AdSettings{}); }

void AdSettings::Use(const AdSettings& settings) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = settings;
}

}  // namespace platform
