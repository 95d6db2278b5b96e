#pragma once
// The scene object or component whose destruction ends a subscription or a tween.
#include "platform/scene/Ref.h"

namespace platform {

class SceneObject;
class Component;

class Lifetime {
public:
    // Bound to nothing: never over.
    Lifetime() = default;
    explicit Lifetime(SceneObject& owner);
    explicit Lifetime(Component& owner);

    // True from the moment the owner's destruction is asked for: a dying owner gets no more calls,
    // neither later in the frame nor from other destruction calls at its end.
    bool Over() const;
    bool bounded() const { return bounded_; }
    bool IsOf(const SceneObject& owner) const;
    bool IsOf(const Component& owner) const;

private:
    Ref<SceneObject> object_;
    Ref<Component> component_;
    bool bounded_ = false;
};

}  // namespace platform
