/*
 * Holds the component types and event-bindable methods that content can name, in one process-wide
 * registry. Types are found by name or by C++ type, while methods are matched by name together
 * with the component or object they are to act on.
 */
#include "platform/content/ComponentRegistry.h"

#include <algorithm>
#include <deque>

#include "platform/content/FieldNameCollector.h"

namespace platform {
namespace {

struct Registry {
    std::vector<ComponentInfo> types;
    std::deque<BindableMethod> methods;  // bindings point into it: addresses must stay

    Registry() {
        // Methods every scene object offers to events.
        BindableMethod setActive;
        setActive.name = "SetActive";
        setActive.arg = ArgKind::Bool;
        // Accepts only a target that is an object without a component, which keeps it apart from
        // component methods of the same name.
        setActive.accepts = [](Component* c, SceneObject* o) { return !c && o; };
        setActive.call = [](Component*, SceneObject* o, const EventArg& arg) {
            if (o) o->SetActive(detail::ArgAs<bool>(arg));
        };
        methods.push_back(std::move(setActive));
    }
};

Registry& TheRegistry() {
    // Built on first use, so registration works even from static initializers, whatever order they
    // run in.
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(ComponentInfo info) {
    auto& types = TheRegistry().types;
    // A second registration under the same name replaces the first. Erasing and appending can move
    // the elements, so a pointer from Find should not be kept across an Add.
    std::erase_if(types, [&](const ComponentInfo& t) { return t.name == info.name; });
    types.push_back(std::move(info));
}

void ComponentRegistry::AddMethod(BindableMethod method) { TheRegistry().methods.push_back(std::move(method)); }

const ComponentInfo* ComponentRegistry::Find(std::string_view name) {
    for (const ComponentInfo& info : TheRegistry().types) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

const ComponentInfo* ComponentRegistry::Find(const std::type_info& type) {
    const std::type_index index(type);
    for (const ComponentInfo& info : TheRegistry().types) {
        if (info.type == index) return &info;
    }
    return nullptr;
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    // typeid sees the object's actual class: an unregistered subclass yields an empty name even if
    // its base is registered.
    const ComponentInfo* info = Find(typeid(component));
    return info ? std::string_view(info->name) : std::string_view();
}

const BindableMethod* ComponentRegistry::FindMethod(std::string_view name, Component* component, SceneObject* object) {
    // The newest registration wins, so a derived type may replace a base's method.
    auto& methods = TheRegistry().methods;
    // SetActive is added by the constructor, so it is tried last.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == name && it->accepts(component, object)) return &*it;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const ComponentInfo& info : TheRegistry().types) names.push_back(info.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ComponentRegistry::FieldNames(std::string_view typeName) {
    const ComponentInfo* info = Find(typeName);
    if (!info) return {};
    // Field names are known only to Reflect, so a throwaway instance is created and reflected into
    // the collector.
    const std::unique_ptr<Component> sample = info->create();
    FieldNameCollector collector;
    sample->Reflect(collector);
    return collector.names;
}

}  // namespace platform
