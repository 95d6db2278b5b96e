/*
 * Clones a scene tree in two passes. Build first makes the objects and components and notes which
 * copy stands for which original; then, component by component, Collect lists where the original's
 * fields live and Apply writes the copy's from that list, turning references through the sorted
 * notes. Fields are matched by their place in the list, not by name, so a class whose Reflect
 * lists different fields from one instance to another would get values crossed. The copy is
 * awakened only after the last field is written.
 */
#include "effects/ObjectCopy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Event.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Pool.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {

using platform::Component;
using platform::FieldVisitor;
using platform::Referable;
using platform::SceneObject;
// Original to copy, sorted by the original once the tree is built.
using Mapping = std::vector<std::pair<const Referable*, Referable*>>;

// One field of the original, in the order its Reflect lists them.
struct Entry {
    // Points into the original, so an entry is good only while that original lives and its fields
    // stay where they are. It is null for an enum, list, struct or reference, which fill their own
    // access below instead.
    void* value = nullptr;  // the basic field itself
    platform::EnumAccess enumAccess{};
    platform::ListAccess list{};
    platform::StructAccess structure{};
    platform::RefAccess ref{};
};

class Collect final : public FieldVisitor {
public:
    std::vector<Entry> entries;

    void Visit(std::string_view, bool& v) override { Add(&v); }
    void Visit(std::string_view, int& v) override { Add(&v); }
    void Visit(std::string_view, float& v) override { Add(&v); }
    void Visit(std::string_view, std::string& v) override { Add(&v); }
    void Visit(std::string_view, platform::Vec2& v) override { Add(&v); }
    void Visit(std::string_view, platform::Vec3& v) override { Add(&v); }
    void Visit(std::string_view, platform::Vec4& v) override { Add(&v); }
    void Visit(std::string_view, platform::Quat& v) override { Add(&v); }
    void Visit(std::string_view, platform::Color& v) override { Add(&v); }
    void Visit(std::string_view, platform::Range& v) override { Add(&v); }
    void Visit(std::string_view, platform::Curve& v) override { Add(&v); }
    void Visit(std::string_view, platform::NamedRef& v) override { Add(&v); }
    void Visit(std::string_view, platform::Event& v) override { Add(&v); }
    void Visit(std::string_view, const platform::EnumAccess& v) override { entries.push_back(Entry{.enumAccess = v}); }
    void Visit(std::string_view, const platform::ListAccess& v) override { entries.push_back(Entry{.list = v}); }
    void Visit(std::string_view, const platform::StructAccess& v) override { entries.push_back(Entry{.structure = v}); }
    void Visit(std::string_view, const platform::RefAccess& v) override { entries.push_back(Entry{.ref = v}); }

private:
    void Add(void* value) { entries.push_back(Entry{.value = value}); }
};

// Walks the copy's fields in the same order and writes each from the original's.
class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<Entry>& from, const Mapping& mapping) : from_(from), mapping_(mapping) {}

    void Visit(std::string_view, bool& v) override { Set(v); }
    void Visit(std::string_view, int& v) override { Set(v); }
    void Visit(std::string_view, float& v) override { Set(v); }
    void Visit(std::string_view, std::string& v) override { Set(v); }
    void Visit(std::string_view, platform::Vec2& v) override { Set(v); }
    void Visit(std::string_view, platform::Vec3& v) override { Set(v); }
    void Visit(std::string_view, platform::Vec4& v) override { Set(v); }
    void Visit(std::string_view, platform::Quat& v) override { Set(v); }
    void Visit(std::string_view, platform::Color& v) override { Set(v); }
    void Visit(std::string_view, platform::Range& v) override { Set(v); }
    void Visit(std::string_view, platform::Curve& v) override { Set(v); }
    void Visit(std::string_view, platform::NamedRef& v) override { Set(v); }
    // Bindings are rebuilt one at a time instead of assigned whole, since each may name a
    // component or object of the tree. The loop variable is a copy, so mapping it leaves the
    // original event untouched.
    void Visit(std::string_view, platform::Event& v) override {
        const auto* original = static_cast<const platform::Event*>(Next().value);
        if (!original) return;
        v.ClearBindings();
        for (platform::Event::Binding binding : original->bindings()) {
            if (Component* c = binding.component.get()) binding.component = platform::Ref<Component>(Map(c));
            if (SceneObject* o = binding.object.get()) binding.object = platform::Ref<SceneObject>(Map(o));
            v.AddBinding(std::move(binding));
        }
    }
    void Visit(std::string_view, const platform::EnumAccess& v) override {
        const platform::EnumAccess& original = Next().enumAccess;
        if (original.target) v.set(v.target, original.get(original.target));
    }
    void Visit(std::string_view, const platform::ListAccess& v) override {
        const platform::ListAccess& original = Next().list;
        if (!original.target) return;
        const std::size_t count = original.size(original.target);
        // The copy's list takes the original's length first, so that every index visited below
        // exists on both sides.
        v.resize(v.target, count);
        for (std::size_t i = 0; i < count; ++i) {
            Collect element;
            original.visitElement(original.target, i, element);
            Apply apply(element.entries, mapping_);
            v.visitElement(v.target, i, apply);
        }
    }
    void Visit(std::string_view, const platform::StructAccess& v) override {
        const platform::StructAccess& original = Next().structure;
        if (!original.target) return;
        // A struct takes one place in the outer list; its own fields get a fresh Collect and
        // Apply, whose count starts at 0 again.
        Collect fields;
        original.reflect(original.target, fields);
        Apply apply(fields.entries, mapping_);
        v.reflect(v.target, apply);
    }
    void Visit(std::string_view, const platform::RefAccess& v) override {
        const platform::RefAccess& original = Next().ref;
        if (!original.target || !original.read) return;
        Referable* target = original.read(original.target);
        // With nothing referred to, the copy's field keeps what its own creation gave it.
        if (!target) return;
        if (original.wantsComponent) {
            v.assignComponent(v.target, *Map(static_cast<Component*>(target)));
        } else {
            v.assignObject(v.target, *Map(static_cast<SceneObject*>(target)));
        }
    }

private:
    // Each Visit calls this exactly once, even for a field it then skips, which keeps the later
    // fields in step. Past the end it gives an empty entry, so the field is left alone.
    const Entry& Next() {
        static const Entry none;
        return index_ < from_.size() ? from_[index_++] : none;
    }
    template <class T>
    void Set(T& value) {
        if (const auto* original = static_cast<const T*>(Next().value)) value = *original;
    }
    template <class T>
    T* Map(T* original) const {
        // The search compares Referable addresses, the form Build stored, and needs mapping_
        // sorted. For keys 10 and 30, a lookup of 20 stops at 30, does not match and returns the
        // original itself: that is how references out of the tree stay as they are.
        const Referable* key = original;
        const auto it = std::lower_bound(mapping_.begin(), mapping_.end(), key,
                                         [](const auto& entry, const Referable* k) { return entry.first < k; });
        return it == mapping_.end() || it->first != key ? original : static_cast<T*>(it->second);
    }

    const std::vector<Entry>& from_;
    const Mapping& mapping_;
    std::size_t index_ = 0;
};

struct Pair {
    Component* original;
    Component* copy;
};

// The objects and components first, so that references anywhere in the tree can be mapped.
SceneObject& Build(platform::World& world, SceneObject& original, platform::Transform* parent, Mapping& mapping,
                   std::vector<Pair>& components) {
    SceneObject& copy = world.CreateObject(original.name(), parent);
    mapping.emplace_back(&original, &copy);
    copy.layer(original.layer());
    copy.SetActive(original.activeSelf());
    copy.transform().localPosition(original.transform().localPosition());
    copy.transform().localRotation(original.transform().localRotation());
    copy.transform().localScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        // A component on its way out gets no copy, so a reference to it is not mapped.
        if (component->IsDestroying()) continue;
        const platform::ComponentInfo* info = platform::ComponentRegistry::Find(typeid(*component));
        if (!info) {
            platform::Log::Warning("copy of \"" + original.Path() + "\": a component of no registered type is left out");
            continue;
        }
        Component& made = copy.AddComponent(info->create());
        made.enabled(component->enabled());
        mapping.emplace_back(component.get(), &made);
        components.push_back({component.get(), &made});
    }
    for (const platform::Transform* child : original.transform().children()) {
        // A pooled object lent out under the tree (a muzzle flash) is the pool's, not the tree's.
        if (platform::Pool::Pooled(child->object())) continue;
        Build(world, child->object(), &copy.transform(), mapping, components);
    }
    return copy;
}

// Lists kept from one copy to the next: a figure throws off parts every time it dies.
struct Scratch {
    Mapping mapping;
    std::vector<Pair> components;
    std::vector<Entry> entries;
    bool busy = false;
};

}  // namespace

SceneObject& ObjectCopy::Of(SceneObject& original) {
    platform::World& world = original.world();
    thread_local Scratch kept;
    Scratch own;
    // A copy started while another is under way on this thread gets lists of its own, since
    // clearing the kept ones would pull them from under the outer call.
    Scratch& scratch = kept.busy ? own : kept;
    scratch.busy = true;
    scratch.mapping.clear();
    scratch.components.clear();
    SceneObject* root = nullptr;
    {
        // The hold spans building and field writing and ends with this block, ahead of Awaken, so
        // creation calls do not meet half-filled components.
        platform::World::LifecycleHold hold(world);
        root = &Build(world, original, nullptr, scratch.mapping, scratch.components);
        // Map's binary search depends on this order, so it must come before the first Apply.
        std::sort(scratch.mapping.begin(), scratch.mapping.end());
        // Build copied local values, but the root has lost its parent, so world values replace
        // them: a local scale of 0.5 under a parent scaled by 2 becomes 1.
        root->transform().position(original.transform().position());
        root->transform().rotation(original.transform().rotation());
        root->transform().localScale(original.transform().lossyScale());
        for (const Pair& pair : scratch.components) {
            Collect fields;
            // The kept storage is lent to the visitor and taken back after the component, so its
            // capacity serves the next one.
            fields.entries.swap(scratch.entries);
            fields.entries.clear();
            pair.original->Reflect(fields);
            Apply apply(fields.entries, scratch.mapping);
            pair.copy->Reflect(apply);
            scratch.entries.swap(fields.entries);
        }
    }
    // Released before Awaken, whose creation calls may make copies themselves; the lists are no
    // longer read by then.
    scratch.busy = false;
    world.Awaken(*root);
    return *root;
}

}  // namespace gyre
