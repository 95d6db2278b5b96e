#include "platform/content/detail/JsonFieldReader.h"

#include <algorithm>

#include "platform/content/Assets.h"
#include "platform/content/Event.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"

namespace platform::detail {

JsonFieldReader JsonFieldReader::ForObject(const Json& object, ReadPlace place, BuildState& state) {
    return JsonFieldReader(object, true, std::move(place), state);
}

JsonFieldReader JsonFieldReader::ForValue(const Json& value, ReadPlace place, BuildState& state) {
    return JsonFieldReader(value, false, std::move(place), state);
}

std::optional<std::string> JsonFieldReader::UnclaimedKey() const {
    if (!isObject_) return std::nullopt;
    for (const auto& [key, value] : json_.items()) {
        if (key == "type" || key == "enabled" || key.starts_with("$")) continue;
        if (std::find(claimed_.begin(), claimed_.end(), key) == claimed_.end()) return key;
    }
    return std::nullopt;
}

const Json* JsonFieldReader::Find(std::string_view name, ReadPlace& at) {
    if (state_.error) return nullptr;
    at = place_;
    if (!isObject_) return &json_;
    claimed_.emplace_back(name);
    const auto it = json_.find(name);
    if (it == json_.end()) return nullptr;
    at.path += PointerStep(name);
    // A value set by an instance override is reported where the override was written.
    if (const auto set = json_.find("$set"); set != json_.end()) {
        if (const auto origin = set->find(name); origin != set->end()) {
            at.file = (*origin)["file"].get<std::string>();
            at.path = (*origin)["path"].get<std::string>();
        }
    }
    return &*it;
}

bool JsonFieldReader::Fail(const ReadPlace& at, std::string reason) {
    return state_.Fail(at.file, at.path, std::move(reason));
}

void JsonFieldReader::Visit(std::string_view name, const EnumAccess& access) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v) return;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        for (const EnumEntry& entry : access.entries) {
            if (entry.name == text) {
                access.set(access.target, entry.value);
                return;
            }
        }
    }
    std::string names;
    for (const EnumEntry& entry : access.entries) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    Fail(at, "expected one of " + names + ", got " + Describe(*v));
}

void JsonFieldReader::Visit(std::string_view name, const ListAccess& access) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v) return;
    if (!v->is_array()) {
        Fail(at, "expected a list, got " + Describe(*v));
        return;
    }
    access.resize(access.target, v->size());
    for (std::size_t i = 0; i < v->size() && !state_.error; ++i) {
        ReadPlace element = at;
        element.path += "/" + std::to_string(i);
        JsonFieldReader reader = ForValue((*v)[i], element, state_);
        access.visitElement(access.target, i, reader);
    }
}

void JsonFieldReader::Visit(std::string_view name, const StructAccess& access) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v) return;
    if (!v->is_object()) {
        Fail(at, "expected an object, got " + Describe(*v));
        return;
    }
    JsonFieldReader reader = ForObject(*v, at, state_);
    access.reflect(access.target, reader);
    if (auto key = reader.UnclaimedKey(); key && !state_.error) Fail(at, "unknown field \"" + *key + "\"");
}

void JsonFieldReader::Visit(std::string_view name, const RefAccess& access) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    if (!v->is_string()) {
        Fail(at, "expected a path to an object or component, got " + Describe(*v));
        return;
    }
    if (v->get<std::string>().empty()) return;
    state_.refs.push_back(PendingRef{access, v->get<std::string>(), at.owner, at.documentRoot, at.file, at.path});
}

void JsonFieldReader::Visit(std::string_view name, NamedRef& ref) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    const std::string prefix = std::string(ref.kind) + ":";
    if (!v->is_string() || !v->get<std::string>().starts_with(prefix)) {
        Fail(at, "expected a reference \"" + prefix + "NAME\", got " + Describe(*v));
        return;
    }
    const std::string target = v->get<std::string>().substr(prefix.size());
    if (target.empty()) return;
    if (!Assets::Exists(ref.kind, target)) {
        Fail(at, "missing " + std::string(ref.kind) + " \"" + target + "\"");
        return;
    }
    if (ref.kind == "record" && ref.accepts) {
        Loaded<const Record*> record = Assets::TryLoadRecord(target);
        if (!record) {
            state_.error = record.error();
            return;
        }
        if (!ref.accepts(*record.value())) {
            Fail(at, "record \"" + target + "\" is not of the expected type");
            return;
        }
    }
    ref.name = target;
}

void JsonFieldReader::Visit(std::string_view name, Event& event) {
    ReadPlace at;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    if (!v->is_array()) {
        Fail(at, "expected a list of bindings, got " + Describe(*v));
        return;
    }
    state_.events.push_back(PendingEvent{&event, v, at.owner, at.documentRoot, at.file, at.path});
}

}  // namespace platform::detail
