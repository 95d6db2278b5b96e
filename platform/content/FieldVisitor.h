#pragma once
// One declaration of a type's serialised fields, walked by the loader, the validator and tests.
//
//   void Reflect(FieldVisitor& v) override {
//       v.Field("damage", damage);
//       v.Field("muzzle", muzzle);      // Ref<Transform-bearing object>, Ref<SomeComponent>
//       v.Field("onHit", onHit);        // Event
//   }
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace platform {

class SceneObject;
class Component;
class Event;
struct NamedRef;

struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialise with `static constexpr std::array<EnumEntry, N> entries{...};` to read an enum by name.
template <class E>
struct EnumNames;

struct EnumAccess {
    std::span<const EnumEntry> entries;
    void* target;
    int (*get)(const void*);
    void (*set)(void*, int);
};

class FieldVisitor;

struct ListAccess {
    void* target;
    std::size_t (*size)(const void*);
    void (*resize)(void*, std::size_t);
    void (*visitElement)(void*, std::size_t, FieldVisitor&);
};

struct StructAccess {
    void* target;
    void (*reflect)(void*, FieldVisitor&);
};

// A reference to a scene object, or to a component of type `type` (nullptr for objects).
struct RefAccess {
    void* target;
    const char* typeName;                    // for messages: the C++ type expected
    bool (*assignObject)(void*, SceneObject&);  // false: the object has no fitting component
    bool (*assignComponent)(void*, Component&);  // false: the component is of another type
    bool wantsComponent;
    // The current target (a Component when wantsComponent, else a SceneObject), or nullptr.
    Referable* (*read)(const void*);
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vec2& value) = 0;
    virtual void Visit(std::string_view name, Vec3& value) = 0;
    virtual void Visit(std::string_view name, Vec4& value) = 0;
    virtual void Visit(std::string_view name, Quat& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void Visit(std::string_view name, Range& value) = 0;
    virtual void Visit(std::string_view name, Curve& value) = 0;
    virtual void Visit(std::string_view name, const EnumAccess& value) = 0;
    virtual void Visit(std::string_view name, const ListAccess& value) = 0;
    virtual void Visit(std::string_view name, const StructAccess& value) = 0;
    virtual void Visit(std::string_view name, const RefAccess& value) = 0;
    virtual void Visit(std::string_view name, NamedRef& value) = 0;
    virtual void Visit(std::string_view name, Event& value) = 0;

    // Any field type: the basic ones above, enums with EnumNames, std::vector of fields,
    // structs with a Reflect member, Ref<SceneObject>, Ref<SomeComponent>.
    template <class T>
    void Field(std::string_view name, T& value);

    // After its Field: a value that cannot be right (negative mass, HP beyond any sane fight) is
    // refused where it is read. Loaders fail at the field; other visitors ignore it.
    template <class T>
    void Limit(std::string_view name, const T& value, T min, T max) {
        if (!(value >= min && value <= max)) Refuse(name, LimitReason(double(value), double(min), double(max)));
    }
    virtual void Refuse(std::string_view /*name*/, const std::string& /*reason*/) {}

private:
    static std::string LimitReason(double value, double min, double max);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
RefAccess MakeRefAccess(Ref<T>& ref);

}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        Visit(name, EnumAccess{EnumNames<T>::entries, &value,
                               [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); },
                               [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); }});
    } else if constexpr (detail::IsVector<T>::value) {
        Visit(name, ListAccess{&value, [](const void* p) { return static_cast<const T*>(p)->size(); },
                               [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); },
                               [](void* p, std::size_t i, FieldVisitor& v) { v.Field("", (*static_cast<T*>(p))[i]); }});
    } else if constexpr (detail::IsRef<T>::value) {
        Visit(name, detail::MakeRefAccess(value));
    } else if constexpr (std::is_base_of_v<NamedRef, T>) {
        Visit(name, static_cast<NamedRef&>(value));
    } else if constexpr (Reflectable<T> && !std::is_same_v<T, Event>) {
        Visit(name, StructAccess{&value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Reflect(v); }});
    } else {
        Visit(name, value);
    }
}

}  // namespace platform

#include "platform/scene/SceneObject.h"

namespace platform::detail {

template <class T>
RefAccess MakeRefAccess(Ref<T>& ref) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return RefAccess{&ref, "SceneObject",
                         [](void* p, SceneObject& o) {
                             *static_cast<Ref<T>*>(p) = Ref<T>(o);
                             return true;
                         },
                         [](void* p, Component& c) {
                             *static_cast<Ref<T>*>(p) = Ref<T>(c.object());
                             return true;
                         },
                         false,
                         [](const void* p) -> Referable* { return static_cast<const Ref<T>*>(p)->get(); }};
    } else {
        return RefAccess{&ref, typeid(T).name(),
                         [](void* p, SceneObject& o) {
                             T* found = o.Get<T>();
                             *static_cast<Ref<T>*>(p) = Ref<T>(found);
                             return found != nullptr;
                         },
                         [](void* p, Component& c) {
                             T* found = dynamic_cast<T*>(&c);
                             *static_cast<Ref<T>*>(p) = Ref<T>(found);
                             return found != nullptr;
                         },
                         true,
                         [](const void* p) -> Referable* {
                             return static_cast<Component*>(static_cast<const Ref<T>*>(p)->get());
                         }};
    }
}

}  // namespace platform::detail
