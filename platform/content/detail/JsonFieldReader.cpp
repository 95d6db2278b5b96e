/*
 * Fills reflected fields from a JSON value: a Reflect call hands over a name and a target, Find
 * looks up the value and where it was written, and the matching Visit checks and stores it. Lists
 * and structs get a nested reader that shares the same BuildState, so the first error stops the
 * rest of the reading. Object references and event bindings are queued in that state, because
 * their targets may not exist yet.
 */
#include "platform/content/detail/JsonFieldReader.h"

#include <algorithm>

#include "platform/content/Assets.h"
#include "platform/content/Event.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"

namespace platform::detail {

JsonFieldReader JsonFieldReader::ForObject(const Json& object, const ReadPlace& place, BuildState& state) {
    return JsonFieldReader(object, true, PlaceLink::At(place), state);
}

JsonFieldReader JsonFieldReader::ForObject(const Json& object, const PlaceLink& place, BuildState& state) {
    return JsonFieldReader(object, true, place, state);
}

// Meaningful after a Reflect that ended without error: once an error is set, Find stops claiming,
// so keys that do have a field would look unknown. Positions follow the same iteration order as in
// Find, so the object must not change in between.
std::optional<std::string> JsonFieldReader::UnclaimedKey() const {
    if (!isObject_) return std::nullopt;
    std::size_t index = 0;
    for (auto it = json_.begin(); it != json_.end(); ++it, ++index) {
        const std::string& key = it.key();
        if (key == "type" || key == "enabled" || key.starts_with("$")) continue;
        if (!Claimed(index)) return key;
    }
    return std::nullopt;
}

void JsonFieldReader::Claim(std::size_t index) {
    // Positions 0 to 63 fit the mask. Position 64 is the first in the list, since shifting a
    // 64-bit value by 64 is undefined.
    if (index < 64) {
        claimedMask_ |= std::uint64_t{1} << index;
    } else {
        claimedBeyond_.push_back(index);
    }
}

bool JsonFieldReader::Claimed(std::size_t index) const {
    if (index < 64) return (claimedMask_ >> index) & 1;
    return std::find(claimedBeyond_.begin(), claimedBeyond_.end(), index) != claimedBeyond_.end();
}

const Json* JsonFieldReader::Find(std::string_view name, PlaceLink& at) {
    if (state_.error) return nullptr;
    // A list element has no key, so the name is ignored and `at` stays the reader's own place.
    if (!isObject_) return &json_;
    std::size_t index = 0;
    auto it = json_.begin();
    for (; it != json_.end() && it.key() != name; ++it) ++index;
    if (it == json_.end()) return nullptr;
    Claim(index);
    // The link keeps a view of its key, so it takes the document's string rather than the caller's
    // `name`.
    at = place_.Key(it.key());
    // A value set by an instance override is reported where the override was written.
    if (const auto set = json_.find("$set"); set != json_.end()) {
        if (const auto origin = set->find(name); origin != set->end()) at = place_.SetAt(*origin);
    }
    return &*it;
}

void JsonFieldReader::Refuse(std::string_view name, const std::string& reason) {
    if (state_.error) return;
    PlaceLink at = place_;
    Find(name, at);  // the field's own place when the file gave it; else the object's
    state_.Fail(at, reason);
}

void JsonFieldReader::Visit(std::string_view name, const EnumAccess& access) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v) return;
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        for (const EnumEntry& entry : access.entries) {
            if (entry.name == text) {
                access.set(access.target, entry.value);
                return;
            }
        }
    }
    // Reached by a value that is no string as well as by text that matches no entry exactly.
    std::string names;
    for (const EnumEntry& entry : access.entries) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    state_.Fail(at, "expected one of " + names + ", got " + Describe(*v));
}

void JsonFieldReader::Visit(std::string_view name, const ListAccess& access) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v) return;
    if (!v->is_array()) {
        state_.Fail(at, "expected a list, got " + Describe(*v));
        return;
    }
    access.resize(access.target, v->size());
    for (std::size_t i = 0; i < v->size() && !state_.error; ++i) {
        // With isObject false, a field visited on this reader gets the element itself. The
        // reader's link points back at `at`, which outlives the loop.
        JsonFieldReader reader((*v)[i], false, at.Index(i), state_);
        access.visitElement(access.target, i, reader);
    }
}

void JsonFieldReader::Visit(std::string_view name, const StructAccess& access) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v) return;
    if (!v->is_object()) {
        state_.Fail(at, "expected an object, got " + Describe(*v));
        return;
    }
    JsonFieldReader reader(*v, true, at, state_);
    access.reflect(access.target, reader);
    if (auto key = reader.UnclaimedKey(); key && !state_.error) state_.Fail(at, "unknown field \"" + *key + "\"");
}

void JsonFieldReader::Visit(std::string_view name, const RefAccess& access) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    if (!v->is_string()) {
        state_.Fail(at, "expected a path to an object or component, got " + Describe(*v));
        return;
    }
    const std::string& text = v->get_ref<const std::string&>();
    if (text.empty()) return;
    // The joined strings are queued, not the link: its chain runs through readers that are gone
    // when the reference is resolved.
    ReadPlace place = at.Place();
    state_.refs.push_back(PendingRef{access, text, at.owner(), at.documentRoot(), std::move(place.file),
                                     std::move(place.path)});
}

void JsonFieldReader::Visit(std::string_view name, NamedRef& ref) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    const std::string prefix = std::string(ref.kind) + ":";
    if (!v->is_string() || !v->get_ref<const std::string&>().starts_with(prefix)) {
        state_.Fail(at, "expected a reference \"" + prefix + "NAME\", got " + Describe(*v));
        return;
    }
    // For kind "record" the prefix has 7 characters, so "record:Sword" gives "Sword", while a bare
    // "record:" leaves the field as it was.
    const std::string_view target = std::string_view(v->get_ref<const std::string&>()).substr(prefix.size());
    if (target.empty()) return;
    if (!Assets::Exists(ref.kind, target)) {
        state_.Fail(at, "missing " + std::string(ref.kind) + " \"" + std::string(target) + "\"");
        return;
    }
    if (ref.kind == "record" && ref.accepts) {
        Loaded<const Record*> record = Assets::TryLoadRecord(std::string(target));
        if (!record) {
            // Passes on the record's own error instead of one at this field. No earlier error is
            // lost, since Find returns nullptr once one is set.
            state_.error = record.error();
            return;
        }
        if (!ref.accepts(*record.value())) {
            state_.Fail(at, "record \"" + std::string(target) + "\" is not of the expected type");
            return;
        }
    }
    ref.name = target;
}

void JsonFieldReader::Visit(std::string_view name, Event& event) {
    PlaceLink at = place_;
    const Json* v = Find(name, at);
    if (!v || v->is_null()) return;
    if (!v->is_array()) {
        state_.Fail(at, "expected a list of bindings, got " + Describe(*v));
        return;
    }
    ReadPlace place = at.Place();
    // The items are checked later, in SceneBuilder::ResolveEvent, so the event must stay at this
    // address until then.
    state_.events.push_back(
        PendingEvent{&event, v, at.owner(), at.documentRoot(), std::move(place.file), std::move(place.path)});
}

}  // namespace platform::detail
