/*
 * Ties an object's own state to its world: a change of the active flag, the component list or the
 * place in the hierarchy is made first and then reported to the World. A move also runs down the
 * subtree so that the components below hear of it. Path lookups are left to the transform.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/World.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Handles must read as empty before the components are torn down; the base destructor would do
    // this only after them.
    Orphan();
    for (auto& component : components_) component->object_ = nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.ActivationChanged(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    Hearers(added, +1);
    world_.Register(added);
    return added;
}

void SceneObject::HierarchyChanged() {
    if (destroying_) world_.DestroyMoved(*this);
    world_.RootsChanged(*this);
    world_.ActivationChanged(*this);
    TellParentChanged();
}

void SceneObject::TellParentChanged() {
    // Who hears a collider's trigger entries follows from the objects above it; the objects
    // physics keeps a copy of the layer of are the ones with colliders.
    if (layerWatchers_ > 0) hearingChanges_.fetch_add(1, std::memory_order_relaxed);
    // Indices, with the size read again on each pass, stay usable when a callback adds a component
    // and the vector reallocates.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
    for (std::size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->object().TellParentChanged();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    Transform* found = transform_.Find(path);
    return found ? &found->object() : nullptr;
}

std::string SceneObject::Path() const {
    return (parent() ? parent()->Path() : std::string()) + "/" + name_;
}

}  // namespace platform
