/*
 * Holds configuration values as text in one mutex-guarded map shared by the whole process. Load
 * builds a fresh map from the JSON file and swaps it in whole, while Set and Clear edit the map in
 * place. The typed getters parse the text at each read, so the reader decides a value's type, not
 * the file. A companion set remembers which bad values were already reported, and setting a key
 * again makes it reportable once more.
 */
#include "platform/sdk/RemoteConfig.h"

#include "platform/content/detail/ContentLimits.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace platform {
namespace {

struct RemoteState {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::pair<std::string, std::string>> warned;  // (key, type) whose bad value was reported
};

RemoteState& State() {
    static RemoteState state;
    return state;
}

// Values are kept as text so file values and overrides read the same way.
std::optional<std::string> AsText(const nlohmann::json& value) {
    // A string is taken as it is, because dump() would wrap it in quotes and escape it; a JSON
    // true becomes "true" and 3.0 becomes "3.0".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The parse must reach the end of the text, so "12px" and "3.0" are refused, as are empty
    // text, a leading plus or space, and numbers outside the range of int.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads `key` and parses it; the caller's default when absent or bad (bad is reported once).
template <typename T, typename ParseFn>
T Read(std::string_view key, T def, const char* typeName, ParseFn parse) {
    std::string text;
    {
        RemoteState& state = State();
        std::lock_guard lock(state.mutex);
        auto it = state.values.find(key);
        if (it == state.values.end()) return def;
        if (auto parsed = parse(it->second)) return *parsed;
        // emplace gives false when this key and type were already warned about; reading the same
        // value as another type warns separately.
        if (!state.warned.emplace(std::string(key), typeName).second) return def;
        // Copied because the iterator may not be used once the lock is released, and the warning
        // is logged without holding it.
        text = it->second;
    }
    Log::Warning("remote configuration " + std::string(key) + " = \"" + text + "\" is not " + typeName +
                 "; using the default");
    return def;
}

}  // namespace

void RemoteConfig::Load(const std::string& servicesJsonPath) {
    std::map<std::string, std::string, std::less<>> values;
    std::ifstream in(servicesJsonPath, std::ios::binary);
    if (!in) {
        Log::Warning(servicesJsonPath + ": cannot be read; no remote configuration");
    } else {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (detail::NestedTooDeep(text)) {
            Log::Error(servicesJsonPath + ": " + detail::NestedTooDeepReason());
        } else try {
            const nlohmann::json root = nlohmann::json::parse(text);
            const auto remote = root.is_object() ? root.find("remote") : root.end();
            if (!root.is_object()) {
                Log::Error(servicesJsonPath + ": expected an object, got " + root.type_name());
            } else if (remote != root.end() && !remote->is_object()) {
                Log::Error(servicesJsonPath + ": /remote: expected an object, got " + remote->dump());
            } else if (remote != root.end()) {
                for (const auto& [key, value] : remote->items()) {
                    if (auto text = AsText(value)) {
                        values.emplace(key, std::move(*text));
                    } else {
                        const std::string pointer = (nlohmann::json::json_pointer("/remote") / key).to_string();
                        Log::Error(servicesJsonPath + ": " + pointer +
                                   ": expected a boolean, number or string, got " + value.dump());
                    }
                }
            }
        } catch (const nlohmann::json::exception& e) {
            Log::Error(servicesJsonPath + ": " + e.what());
        }
    }
    RemoteState& state = State();
    std::lock_guard lock(state.mutex);
    // Reached after the failures logged above too, so an unreadable or malformed file leaves an
    // empty map. Overrides must be set after Load to survive it.
    state.values = std::move(values);
    state.warned.clear();
}

void RemoteConfig::Set(std::string key, std::string value) {
    RemoteState& state = State();
    std::lock_guard lock(state.mutex);
    // Has to come before the insertion, which moves key away while this comparison still needs it.
    std::erase_if(state.warned, [&](const auto& warned) { return warned.first == key; });
    state.values.insert_or_assign(std::move(key), std::move(value));
}

void RemoteConfig::Clear() {
    RemoteState& state = State();
    std::lock_guard lock(state.mutex);
    state.values.clear();
    state.warned.clear();
}

bool RemoteConfig::GetBool(std::string_view key, bool def) { return Read(key, def, "a boolean", ParseBool); }

int RemoteConfig::GetInt(std::string_view key, int def) { return Read(key, def, "an integer", ParseInt); }

// Needs no parsing, so there is no bad value to warn about: a JSON true reads as "true".
std::string RemoteConfig::GetString(std::string_view key, std::string def) {
    RemoteState& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.values.find(key);
    return it == state.values.end() ? std::move(def) : it->second;
}

}  // namespace platform
