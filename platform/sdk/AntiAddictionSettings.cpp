/*
 * Holds the service's settings in one locked copy, filled from a JSON file or from single text
 * overrides. Scalar keys go through Assign on both routes; the messages arrive as a JSON list in
 * the file and as compact text in an override, and both forms end up sorted by delay. Load starts
 * from the defaults and replaces the whole set, so Set has to come after it for an override to
 * last.
 */
#include "platform/sdk/AntiAddictionSettings.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>

namespace platform {
namespace {

struct SettingsState {
    std::mutex mutex;
    AntiAddictionSettings settings;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

constexpr double kDay = 86400;

// Accepts 0 to 86400 inclusive and needs the whole text to be a number, so "5s" fails on the
// leftover letter. Without the isfinite test "nan" would pass, since comparisons with it are
// false.
std::optional<double> Seconds(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kDay) {
        return std::nullopt;
    }
    return value;
}

// Negative codes are accepted. "500.0" is refused because parsing stops at the point, and a value
// too large for int is refused as out of range.
std::optional<int> Code(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The sort is stable, so messages with equal delays keep the order in which they were written.
void SortByTime(std::vector<AntiAddictionMessage>& messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto& a, const auto& b) { return a.afterSeconds < b.afterSeconds; });
}

// Returns nothing on success. Otherwise it returns a phrase that callers put into a longer
// message, and the setting keeps its earlier value.
std::optional<std::string> Assign(AntiAddictionSettings& s, const std::string& key, const std::string& value) {
    if (key == "clientId") {
        if (!AntiAddictionSettings::IsClientId(value)) return "expects 18 lower-case letters and digits";
        s.clientId = value;
    } else if (key == "initSeconds") {
        const auto seconds = Seconds(value);
        if (!seconds) return "expects seconds from 0 to 86400";
        s.initSeconds = *seconds;
    } else if (key == "messages") {
        // Replaces the whole list instead of adding to it. Empty text parses to an empty list,
        // after which a started service sends nothing.
        auto messages = AntiAddictionSettings::ParseMessages(value);
        if (!messages) return "expects CODE@SECONDS[=DESCRIPTION] separated by ;";
        s.messages = std::move(*messages);
    } else {
        return "is not a setting of the anti-addiction service";
    }
    return std::nullopt;
}

}  // namespace

// Empty text is not valid here, so an override cannot clear the client identifier.
bool AntiAddictionSettings::IsClientId(std::string_view text) {
    return text.size() == 18 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// Example: "7@2=ok;9" gives code 7 after 2 seconds with the description "ok", and code 9 at once
// with none. After sorting, code 9 comes first.
std::optional<std::vector<AntiAddictionMessage>> AntiAddictionSettings::ParseMessages(std::string_view text) {
    std::vector<AntiAddictionMessage> messages;
    while (!text.empty()) {
        const auto end = text.find(';');
        std::string_view item = text.substr(0, end);
        // When no separator is left the remainder becomes empty, which ends the loop after this
        // item.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Skipping empty items allows a trailing or doubled separator.
        if (item.empty()) continue;
        AntiAddictionMessage message;
        // The description is cut off at the first equals sign before the @ is looked for, so it
        // may itself contain both characters, but not a semicolon.
        if (const auto eq = item.find('='); eq != std::string_view::npos) {
            message.description = std::string(item.substr(eq + 1));
            item = item.substr(0, eq);
        }
        const auto at = item.find('@');
        const auto code = Code(item.substr(0, at));
        // Without an @ the whole item is the code and the delay is 0. With an @ and nothing after
        // it, Seconds refuses the empty text.
        const auto seconds = at == std::string_view::npos ? std::optional<double>(0) : Seconds(item.substr(at + 1));
        // One bad item refuses the whole list, so no partial list is handed out.
        if (!code || !seconds) return std::nullopt;
        message.code = *code;
        message.afterSeconds = *seconds;
        messages.push_back(std::move(message));
    }
    SortByTime(messages);
    return messages;
}

AntiAddictionSettings AntiAddictionSettings::Current() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void AntiAddictionSettings::Load(const std::string& servicesJsonPath) {
    AntiAddictionSettings loaded;
    std::ifstream in(servicesJsonPath, std::ios::binary);
    const auto bad = [&](const std::string& pointer, const std::string& why) {
        Log::Error(servicesJsonPath + ": " + pointer + ": " + why);
    };
    if (!in) {
        Log::Warning(servicesJsonPath + ": cannot be read; the anti-addiction service keeps its defaults");
    } else {
        try {
            const nlohmann::json root = nlohmann::json::parse(in);
            // A file without an "antiAddiction" entry matches neither branch below and leaves the
            // defaults.
            const auto it = root.is_object() ? root.find("antiAddiction") : root.end();
            if (root.is_object() && it != root.end() && !it->is_object()) {
                bad("/antiAddiction", "expected an object, got " + it->dump());
            } else if (root.is_object() && it != root.end()) {
                for (const auto& [key, value] : it->items()) {
                    const std::string pointer = "/antiAddiction/" + key;
                    if (key == "messages") {
                        if (!value.is_array()) {
                            bad(pointer, "expected a list, got " + value.dump());
                            continue;
                        }
                        std::vector<AntiAddictionMessage> messages;
                        bool ok = true;
                        for (std::size_t i = 0; i < value.size() && ok; ++i) {
                            const auto& m = value[i];
                            // The order of the tests matters: indexing a const JSON object with a
                            // missing key is undefined, so contains has to come before m["code"].
                            // A code written as 500.0 is refused, because it is not stored as an
                            // integer. A missing delay counts as 0.
                            ok = m.is_object() && m.contains("code") && m["code"].is_number_integer() &&
                                 m.value("after", 0.0) >= 0 && m.value("after", 0.0) <= kDay &&
                                 (!m.contains("description") || m["description"].is_string());
                            if (!ok) {
                                bad(pointer + "/" + std::to_string(i),
                                    "expected {\"code\": integer, \"after\": seconds, \"description\": text}, got " +
                                        m.dump());
                                break;
                            }
                            messages.push_back({m["code"].get<int>(), m.value("after", 0.0),
                                                m.value("description", std::string())});
                        }
                        // The list is taken over whole or not at all. After a bad entry the
                        // default messages stay, and the loop goes on with the remaining keys.
                        if (ok) {
                            SortByTime(messages);
                            loaded.messages = std::move(messages);
                        }
                    } else {
                        // Values other than strings are passed on as their JSON text, so the
                        // number 0.5 and the string "0.5" are equivalent. A null becomes "null",
                        // which Assign refuses for either scalar key.
                        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
                        if (auto why = Assign(loaded, key, text)) bad(pointer, *why + ", got " + value.dump());
                    }
                }
            }
        } catch (const nlohmann::json::exception& e) {
            Log::Error(servicesJsonPath + ": " + e.what());
        }
    }
    // Reached after a failed read or parse as well, so a failed load also discards earlier
    // overrides.
    Use(loaded);
}

bool AntiAddictionSettings::Set(const std::string& key, const std::string& value, std::string& why) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    // The lock covers the whole edit, since Assign writes straight into the shared settings. For
    // initSeconds set to "-1" the reason reads: setting "antiAddiction.initSeconds" expects
    // seconds from 0 to 86400, got "-1".
    if (auto reason = Assign(state.settings, key, value)) {
        why = "setting \"antiAddiction." + key + "\" " + *reason + ", got \"" + value + "\"";
        return false;
    }
    return true;
}

void AntiAddictionSettings::Reset() { Use(AntiAddictionSettings{}); }

void AntiAddictionSettings::Use(const AntiAddictionSettings& settings) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = settings;
}

}  // namespace platform
