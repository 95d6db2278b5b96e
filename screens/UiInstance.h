#pragma once
// A UI template made under a parent, with the component the caller needs from it. A template that
// cannot be made, or lacks the component, is logged and gives nullptr (a lacking one is removed).
#include "platform/content/NamedRef.h"
#include "platform/scene/SceneObject.h"

namespace gyre {

platform::SceneObject* InstantiateUi(platform::World& world, const platform::TemplateRef& prefab, platform::Transform& parent,
                                     const char* owner);
// The object's component T, or nullptr after logging and destroying the object.
platform::Component* RequireOn(platform::SceneObject& made, platform::Component* found, const char* owner,
                               const char* typeName);

template <class T>
T* InstantiateUi(platform::World& world, const platform::TemplateRef& prefab, platform::Transform& parent, const char* owner,
                 const char* typeName) {
    platform::SceneObject* made = InstantiateUi(world, prefab, parent, owner);
    if (!made) return nullptr;
    return static_cast<T*>(RequireOn(*made, made->Get<T>(), owner, typeName));
}

}  // namespace gyre
