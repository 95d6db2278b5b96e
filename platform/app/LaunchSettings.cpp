/*
 * Routes a dotted setting to the handler registered for its prefix and passes back that handler's
 * verdict and reason.
 */
#include "platform/app/LaunchSettings.h"

#include <map>

namespace platform {
namespace {

// Built on first use, so owners in other files can register during static initialisation in
// whatever order it runs.
std::map<std::string, LaunchSettings::Handler, std::less<>>& Handlers() {
    static std::map<std::string, LaunchSettings::Handler, std::less<>> handlers;
    return handlers;
}

}  // namespace

// Registering a prefix again replaces its earlier handler.
void LaunchSettings::Register(std::string prefix, Handler handler) { Handlers()[std::move(prefix)] = std::move(handler); }

bool LaunchSettings::Apply(const std::string& setting, const std::string& value, std::string& why) {
    // Only the first dot splits: "a.b.c" goes to the owner of "a" with the key "b.c".
    const auto dot = setting.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == setting.size()) {
        why = "unknown setting \"" + setting + "\"";
        return false;
    }
    const auto it = Handlers().find(std::string_view(setting).substr(0, dot));
    if (it == Handlers().end()) {
        why = "unknown setting \"" + setting + "\"";
        return false;
    }
    return it->second(setting.substr(dot + 1), value, why);
}

}  // namespace platform
