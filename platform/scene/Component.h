#pragma once
// Base of every behaviour on a scene object, with the lifecycle calls the world makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/scene/Ref.h"

namespace platform {

class SceneObject;
class Transform;
class World;
class FieldVisitor;
class Routine;
struct Contact;
class Collider;

using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

class Component : public Referable {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent(bool includeInactive = false) const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const;

    // Whether T, or a type between it and this one, has an OnTriggered of its own: only such
    // components can be told of trigger entries, and physics skips the trigger pairs that nothing
    // on either side can hear.
    template <class T>
    static constexpr bool HearsTriggers() {
        // An override out of reach from here (protected or private in T) is one all the same.
        if constexpr (requires { &T::OnTriggered; }) {
            return !std::is_same_v<decltype(&T::OnTriggered), void (Component::*)(Collider&)>;
        } else {
            return true;
        }
    }
    // A new T that knows whether it hears triggers; one made any other way counts as hearing them.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*made).hearsTriggers_ = HearsTriggers<T>();
        return made;
    }

    // Every serialised field, under its content name. The loader, validator and tests use it.
    virtual void Reflect(FieldVisitor&) {}

    // Stepwise routines: run now until their first wait, then resumed by the world each frame
    // while this object is active. They end with the component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Delayed and repeating calls in game time; they pause while the object is inactive and end
    // with the component.
    TimerId After(float seconds, std::function<void()> call);
    TimerId Every(float period, std::function<void()> call);
    void CancelTimer(TimerId id);

protected:
    virtual void Create() {}
    virtual void OnActivate() {}
    virtual void Start() {}
    // Left as they are, these tell the world the component has nothing to do each frame, and the
    // world stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void PostUpdate() { noPostUpdate_ = true; }
    virtual void OnContact(const Contact&) {}
    virtual void OnTriggered(Collider&) {}
    // This object or one above it was moved under another parent.
    virtual void OnTransformParentChanged() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnActivate was the last of OnActivate/OnDeactivate called
    bool started_ = false;
    bool destroying_ = false;
    bool noUpdate_ = false;
    bool noPostUpdate_ = false;
    bool ended_ = false;  // its destruction calls have been made
    bool hearsTriggers_ = true;
};

}  // namespace platform

// The lookups are defined beside SceneObject, which every user of a component needs anyway.
#include "platform/scene/SceneObject.h"
