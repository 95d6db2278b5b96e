#pragma once
// The knobs of the simulated anti-addiction service and the game's client identifier on the
// platform: the "antiAddiction" object of content/settings/services.json, then
// `--set antiAddiction.KEY=VALUE` overrides. Any thread may read them; a copy is handed out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One coded message the service sends after it is started.
struct AntiAddictionMessage {
    int code = 0;
    double afterSeconds = 0;  // real seconds after start-up
    std::string description;

    bool operator==(const AntiAddictionMessage&) const = default;
};

struct AntiAddictionSettings {
    // The game's client identifier on the platform: 18 lower-case letters and digits, set per build.
    std::string clientId;
    double initSeconds = 0.1;  // until the service has taken the initialisation
    // What the service sends once started, in time order.
    std::vector<AntiAddictionMessage> messages = {{500, 0.5, ""}};

    bool operator==(const AntiAddictionSettings&) const = default;

    static AntiAddictionSettings Current();
    // Replaces every value, overrides included, with the defaults and then the file's object.
    static void Load(const std::string& servicesJsonPath);
    // One override: clientId, initSeconds, or messages as "CODE@SECONDS[=DESCRIPTION];...".
    static bool Set(const std::string& key, const std::string& value, std::string& why);
    static void Reset();
    static void Use(const AntiAddictionSettings& settings);

    static bool IsClientId(std::string_view text);
    // "500@0.5;1030@2=Description" -> messages; nullopt for bad text.
    static std::optional<std::vector<AntiAddictionMessage>> ParseMessages(std::string_view text);
};

}  // namespace platform
