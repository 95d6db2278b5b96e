#pragma once
// A named object of a scene: active flag, physics layer, transform and an ordered list of components.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace platform {

class World;

class SceneObject : public Referable {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    int layer() const { return layer_; }
    void layer(int value) {
        if (value != layer_ && layerWatchers_ > 0) layerChanges_.fetch_add(1, std::memory_order_relaxed);
        layer_ = value;
    }
    // Layer changes so far of objects some system keeps a copy of the layer of: such a system
    // looks at its objects again only when this moved on. Objects being built or held by no such
    // system (most new ones) do not move it.
    static std::uint64_t LayerChanges() { return layerChanges_.load(std::memory_order_relaxed); }
    // A system starts or stops keeping a copy of this object's layer.
    void WatchLayer(bool watch) { layerWatchers_ = static_cast<std::uint16_t>(layerWatchers_ + (watch ? 1 : -1)); }

    // Whether a component here can be told of trigger entries (see Component::HearsTriggers).
    bool HearsTriggers() const { return hearers_ > 0; }
    // Changes so far to which objects hold such components and to where objects stand in the
    // hierarchy: physics looks again at the trigger pairs it found unheard only when this moved on.
    static std::uint64_t HearingChanges() { return hearingChanges_.load(std::memory_order_relaxed); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

    // Adds a component; it is created (and activated) at once when this object is active.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(AddComponent(Component::Make<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First component of type T on this object, or nullptr.
    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroying_) return found;
        }
        return nullptr;
    }
    // On this object or the nearest ancestor.
    template <class T>
    T* GetInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* found = o->Get<T>()) return found;
        }
        return nullptr;
    }
    // On this object or a descendant, depth first in child order.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = Get<T>()) return found;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->object().GetInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroying_) out.push_back(found);
        }
        for (const Transform* child : transform_.children()) child->object().GetAllInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetAllInChildren(out, includeInactive);
        return out;
    }

    // A descendant by relative path ("Body/Muzzle"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // Names from the root down, "/Root/Child".
    std::string Path() const;

    // Set when destruction was requested; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    bool keepAcrossScenes() const { return keepAcrossScenes_; }
    std::uint64_t id() const { return id_; }

private:
    friend class World;
    friend class Transform;
    void HierarchyChanged();
    void TellParentChanged();

    World& world_;
    std::string name_;
    int layer_ = 0;
    static inline std::atomic<std::uint64_t> layerChanges_{0};
    std::uint16_t layerWatchers_ = 0;
    std::uint16_t hearers_ = 0;  // components that hear triggers
    static inline std::atomic<std::uint64_t> hearingChanges_{0};
    void Hearers(const Component& c, int change) {
        if (!c.hearsTriggers_) return;
        hearers_ = static_cast<std::uint16_t>(hearers_ + change);
        hearingChanges_.fetch_add(1, std::memory_order_relaxed);
    }
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool ended_ = false;
    bool keepAcrossScenes_ = false;
    std::uint64_t id_ = 0;
    std::size_t slot_ = 0;  // where it is in its world's list of objects
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

namespace platform {

// Asked thousands of times a frame by game code: kept inline.
inline Transform& Component::transform() const { return object_->transform(); }
inline World& Component::world() const { return object_->world(); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && object_->activeInHierarchy(); }

// Component lookups go through the object.
template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}
template <class T>
T* Component::GetInParent(bool includeInactive) const {
    return object_->GetInParent<T>(includeInactive);
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return object_->GetInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetAllInChildren(bool includeInactive) const {
    return object_->GetAllInChildren<T>(includeInactive);
}

}  // namespace platform
