#pragma once
// Reads a component's or record's reflected fields from a JSON object. References and event
// bindings are queued for the builder, which resolves them once every object exists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/content/LoadError.h"
#include "platform/content/detail/Document.h"
#include "platform/content/detail/PlaceLink.h"

namespace platform::detail {

struct PendingRef {
    RefAccess access;
    std::string text;
    SceneObject* owner;
    SceneObject* documentRoot;  // "/" of the file the reference was written in; nullptr: the scene
    std::string file, path;
};

struct PendingEvent {
    Event* event;
    const Json* bindings;  // lives in the document, which outlives the build
    SceneObject* owner;
    SceneObject* documentRoot;
    std::string file, path;
};

// What one build collects: the first error, and the references still to resolve.
struct BuildState {
    std::optional<LoadError> error;
    std::vector<PendingRef> refs;
    std::vector<PendingEvent> events;

    bool Fail(std::string file, std::string path, std::string reason) {
        if (!error) error = LoadError{std::move(file), std::move(path), std::move(reason)};
        return false;
    }
    bool Fail(const PlaceLink& at, std::string reason) {
        if (error) return false;
        ReadPlace place = at.Place();
        return Fail(std::move(place.file), std::move(place.path), std::move(reason));
    }
};

class JsonFieldReader : public FieldVisitor {
public:
    // Reads the keys of `object` named by the visited fields. `place` must outlive the reader.
    static JsonFieldReader ForObject(const Json& object, const ReadPlace& place, BuildState& state);
    static JsonFieldReader ForObject(const Json&, ReadPlace&&, BuildState&) = delete;
    // The same at a linked place; the places it links to must outlive the reader.
    static JsonFieldReader ForObject(const Json& object, const PlaceLink& place, BuildState& state);

    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;

    // After a Reflect: the first key of the object that no field claimed, if any ("type",
    // "enabled" and "$"-keys are the loader's own).
    std::optional<std::string> UnclaimedKey() const;

    void Visit(std::string_view name, bool& value) override { Basic(name, value); }
    void Visit(std::string_view name, int& value) override { Basic(name, value); }
    void Visit(std::string_view name, float& value) override { Basic(name, value); }
    void Visit(std::string_view name, std::string& value) override { Basic(name, value); }
    void Visit(std::string_view name, Vec2& value) override { Basic(name, value); }
    void Visit(std::string_view name, Vec3& value) override { Basic(name, value); }
    void Visit(std::string_view name, Vec4& value) override { Basic(name, value); }
    void Visit(std::string_view name, Quat& value) override { Basic(name, value); }
    void Visit(std::string_view name, Color& value) override { Basic(name, value); }
    void Visit(std::string_view name, Range& value) override { Basic(name, value); }
    void Visit(std::string_view name, Curve& value) override { Basic(name, value); }
    void Visit(std::string_view name, const EnumAccess& value) override;
    void Visit(std::string_view name, const ListAccess& value) override;
    void Visit(std::string_view name, const StructAccess& value) override;
    void Visit(std::string_view name, const RefAccess& value) override;
    void Visit(std::string_view name, NamedRef& value) override;
    void Visit(std::string_view name, Event& value) override;
    void Refuse(std::string_view name, const std::string& reason) override;

private:
    JsonFieldReader(const Json& json, bool isObject, const PlaceLink& place, BuildState& state)
        : json_(json), isObject_(isObject), place_(place), state_(state) {}

    // The value for a field, or nullptr when absent (or after an error); sets where it is. The
    // place links to this reader's own and lives no longer than it.
    const Json* Find(std::string_view name, PlaceLink& at);

    template <class T>
    void Basic(std::string_view name, T& value) {
        PlaceLink at = place_;
        if (const Json* v = Find(name, at)) {
            if (auto reason = Read(*v, value)) state_.Fail(at, *reason);
        }
    }

    // Which of the object's keys some field asked for, by position: the first 64 in a mask, any
    // beyond in a list (only objects that large allocate for it).
    void Claim(std::size_t index);
    bool Claimed(std::size_t index) const;

    const Json& json_;
    bool isObject_;
    PlaceLink place_;
    BuildState& state_;
    std::uint64_t claimedMask_ = 0;
    std::vector<std::size_t> claimedBeyond_;
};

}  // namespace platform::detail
