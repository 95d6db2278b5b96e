#pragma once
// `--set PREFIX.KEY=VALUE` overrides from the command line, handed to the part that owns the
// prefix ("remote", "ads", "autoplay", ...). Owners register before the command line is applied.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class LaunchSettings {
public:
    // `handler(key, value)` gets the key without its prefix; it returns false for a key or value
    // it does not accept, with the reason in `why`.
    using Handler = std::function<bool(const std::string& key, const std::string& value, std::string& why)>;

    static void Register(std::string prefix, Handler handler);
    // False, with the reason, when no owner takes the setting.
    static bool Apply(const std::string& setting, const std::string& value, std::string& why);
};

}  // namespace platform
