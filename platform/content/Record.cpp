/*
 * Keeps one map from type name to factory function for building records by name, and passes loads
 * by asset name on to Assets.
 */
#include "platform/content/Record.h"

#include <map>

#include "platform/content/Assets.h"

namespace platform {
namespace {

// Built on the first call, so a RecordType object at namespace scope in another source file can
// register during static initialization.
std::map<std::string, std::function<std::unique_ptr<Record>()>, std::less<>>& Types() {
    static std::map<std::string, std::function<std::unique_ptr<Record>()>, std::less<>> types;
    return types;
}

}  // namespace

void RecordRegistry::Add(std::string name, std::function<std::unique_ptr<Record>()> create) {
    Types()[std::move(name)] = std::move(create);
}

std::unique_ptr<Record> RecordRegistry::Create(std::string_view name) {
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second();
}

const Record* LoadRecord(const std::string& name) { return Assets::LoadRecord(name); }

}  // namespace platform
