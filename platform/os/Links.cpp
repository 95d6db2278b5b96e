/*
 * Keeps a table of named web addresses, filled from a JSON file and changed one by one afterwards.
 * Load and Set admit only what Os::IsOpenableUrl accepts. The table is shared by all callers
 * behind one mutex, and since Load replaces it whole, overrides must be set after loading.
 */
#include "platform/os/Links.h"

#include "platform/log/Log.h"
#include "platform/os/Os.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LinksState {
    std::mutex mutex;
    // The transparent std::less<> lets Get search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> urls;
};

LinksState& State() {
    static LinksState state;
    return state;
}

}  // namespace

void Links::Load(const std::string& servicesJsonPath) {
    std::map<std::string, std::string, std::less<>> urls;
    std::ifstream in(servicesJsonPath, std::ios::binary);
    // A file that cannot be opened is not logged and leaves the table empty.
    if (in) {
        try {
            const nlohmann::json root = nlohmann::json::parse(in);
            const auto links = root.is_object() ? root.find("links") : root.end();
            if (root.is_object() && links != root.end() && links->is_object()) {
                for (const auto& [name, value] : links->items()) {
                    // A bad entry is logged and skipped; the others are still taken.
                    if (value.is_string() && Os::IsOpenableUrl(value.get<std::string>())) {
                        urls.emplace(name, value.get<std::string>());
                    } else {
                        Log::Error(servicesJsonPath + ": /links/" + name + ": expected an http or https address, got " +
                                   value.dump());
                    }
                }
            } else if (root.is_object() && links != root.end()) {
                Log::Error(servicesJsonPath + ": /links: expected an object, got " + links->dump());
            }
        } catch (const nlohmann::json::exception& e) {
            Log::Error(servicesJsonPath + ": " + e.what());
        }
    }
    LinksState& state = State();
    // Locked only once the file is read and checked, so a reader sees the old table or the new
    // one, not a half-filled one.
    std::lock_guard lock(state.mutex);
    state.urls = std::move(urls);
}

bool Links::Set(const std::string& name, const std::string& url, std::string& why) {
    if (!Os::IsOpenableUrl(url)) {
        why = "setting \"links." + name + "\" expects an http or https address, got \"" + url + "\"";
        return false;
    }
    LinksState& state = State();
    std::lock_guard lock(state.mutex);
    state.urls.insert_or_assign(name, url);
    return true;
}

std::string Links::Get(std::string_view name) {
    LinksState& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.urls.find(name);
    // Returns a copy made under the lock, which stays valid when the table is replaced later.
    return it == state.urls.end() ? std::string() : it->second;
}

void Links::Clear() {
    LinksState& state = State();
    std::lock_guard lock(state.mutex);
    state.urls.clear();
}

}  // namespace platform
