/*
 * Keeps one process-wide list of shop entries and logs each as it is added; nothing here locks the
 * list, so calls from several threads need outside ordering.
 */
#include "app/ShopLog.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace gyre {

void ShopLog::Add(ShopEntry entry) {
    platform::Log::Info("shop: " + entry.kind + " " + entry.name + " for " + std::to_string(entry.price) + ", coins " +
                        std::to_string(entry.coinsAfter));
    // The log line has to come first, since the move may leave the entry's strings empty.
    entries_.push_back(std::move(entry));
}

const std::vector<ShopEntry>& ShopLog::Entries() { return entries_; }

void ShopLog::Clear() { entries_.clear(); }

std::string ShopLog::Json() {
    nlohmann::json out = nlohmann::json::array();
    for (const ShopEntry& e : entries_) {
        out.push_back({{"kind", e.kind}, {"name", e.name}, {"price", e.price}, {"coinsAfter", e.coinsAfter}});
    }
    return out.dump();
}

}  // namespace gyre
