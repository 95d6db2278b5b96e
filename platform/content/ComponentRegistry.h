#pragma once
// Every component type known to content files: its name, how to make one, and the methods that
// events may call. Each type registers once, from its own .cpp:
//
//   namespace { const auto registered = ComponentType<Spinner>("Spinner").Method("Reverse", &Spinner::Reverse); }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/Event.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {

enum class ArgKind { None, Bool, Int, Float, String };

struct BindableMethod {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Whether the method applies to this target (a component of the right type, or an object).
    std::function<bool(Component*, SceneObject*)> accepts;
    std::function<void(Component*, SceneObject*, const EventArg&)> call;
};

struct ComponentInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
public:
    static void Add(ComponentInfo info);
    static void AddMethod(BindableMethod method);
    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(const std::type_info& type);
    // The registered name of a component's type, or "" when it has none.
    static std::string_view NameOf(const Component& component);
    // The method of this name that applies to the target, or nullptr.
    static const BindableMethod* FindMethod(std::string_view name, Component* component, SceneObject* object);
    static std::vector<std::string> Names();
    // The serialised field names of a type, as its Reflect lists them.
    static std::vector<std::string> FieldNames(std::string_view typeName);
};

namespace detail {

template <class A>
constexpr ArgKind ArgKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<Plain, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<Plain, float>) return ArgKind::Float;
    else {
        static_assert(std::is_same_v<Plain, std::string>, "bindable arguments are bool, int, float or string");
        return ArgKind::String;
    }
}

template <class A>
std::remove_cvref_t<A> ArgAs(const EventArg& arg) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, float>) {
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    }
    if (const Plain* value = std::get_if<Plain>(&arg)) return *value;
    return Plain{};
}

}  // namespace detail

// Registers methods of T (or of a base of T) for event bindings.
template <class T>
class BindableMethods {
public:
    template <class C, class... A>
        requires std::is_base_of_v<C, T> && (sizeof...(A) <= 1)
    BindableMethods& Method(std::string_view name, void (C::*method)(A...)) {
        BindableMethod info;
        info.name = std::string(name);
        if constexpr (sizeof...(A) == 1) info.arg = detail::ArgKindOf<A...>();
        info.accepts = [](Component* c, SceneObject*) { return dynamic_cast<T*>(c) != nullptr; };
        info.call = [method](Component* c, SceneObject*, const EventArg& arg) {
            T* target = dynamic_cast<T*>(c);
            if (!target) return;
            if constexpr (sizeof...(A) == 1) {
                (target->*method)(detail::ArgAs<A...>(arg));
            } else {
                (void)arg;
                (target->*method)();
            }
        };
        ComponentRegistry::AddMethod(std::move(info));
        return *this;
    }
};

// Registers a component type under its content name.
template <class T>
class ComponentType : public BindableMethods<T> {
public:
    explicit ComponentType(std::string_view name) {
        ComponentRegistry::Add(ComponentInfo{std::string(name), std::type_index(typeid(T)),
                                             [] { return std::unique_ptr<Component>(Component::Make<T>()); }});
    }
};

}  // namespace platform
