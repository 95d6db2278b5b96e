#pragma once
// The remote configuration service, simulated: values come from the "remote" object of
// content/settings/services.json and from command-line overrides. A value the service has not
// delivered reads as the caller's default.
#include <string>
#include <string_view>

namespace platform {

class RemoteConfig {
public:
    // Replaces every value, overrides included, with the file's "remote" object.
    static void Load(const std::string& servicesJsonPath);
    // Delivers one value as text (a `--set remote.KEY=VALUE` override).
    static void Set(std::string key, std::string value);
    // Forgets every value.
    static void Clear();

    // Typed reads. A value that does not parse as the type gives `def` and one warning.
    // Booleans: true, false, 1, 0. Integers: decimal, nothing after the digits.
    static bool GetBool(std::string_view key, bool def);
    static int GetInt(std::string_view key, int def);
    static std::string GetString(std::string_view key, std::string def);
};

}  // namespace platform
