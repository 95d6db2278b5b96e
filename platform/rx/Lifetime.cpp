/*
 * Tells whether the owner behind a weak handle is dying or gone. A bounded lifetime fills just one
 * of its two handles, according to the constructor used.
 */
#include "platform/rx/Lifetime.h"

#include "platform/scene/SceneObject.h"

namespace platform {

Lifetime::Lifetime(SceneObject& owner) : object_(owner), bounded_(true) {}

Lifetime::Lifetime(Component& owner) : component_(owner), bounded_(true) {}

bool Lifetime::Over() const {
    // Checked first, because an unbound lifetime also has two empty handles.
    if (!bounded_) return false;
    if (const Component* component = component_.get()) return component->IsDestroying();
    if (const SceneObject* object = object_.get()) return object->IsDestroying();
    return true;  // the handle reads empty: the owner is gone
}

bool Lifetime::IsOf(const SceneObject& owner) const { return object_.get() == &owner; }

bool Lifetime::IsOf(const Component& owner) const { return component_.get() == &owner; }

}  // namespace platform
