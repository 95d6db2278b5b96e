#pragma once
// Addresses the game opens in the browser (the privacy policy, the publisher's pages): the
// "links" object of content/settings/services.json, then `--set links.NAME=URL` overrides. They
// are configuration, never literals in code, and only Os::OpenUrl opens them.
#include <string>
#include <string_view>

namespace platform {

class Links {
public:
    // Replaces every address, overrides included, with the file's "links" object.
    static void Load(const std::string& servicesJsonPath);
    // False, with the reason, for an address Os::OpenUrl would refuse.
    static bool Set(const std::string& name, const std::string& url, std::string& why);
    // The address of `name`; empty when none is configured.
    static std::string Get(std::string_view name);
    static void Clear();
};

}  // namespace platform
