#pragma once
// The running world: every scene object, the frame loop and its order, time, routines and timers.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace platform {

// Places in a frame where engine systems (input, physics, tweens, drawing, scene switching) run.
enum class FramePhase { Input, FixedStep, Tweens, Draw, EndOfFrame };

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // `seconds` is the fixed step for FixedStep, else the scaled frame time.
    virtual void Run(World& world, float seconds) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this thread (the game thread's, for game code): the last one constructed here.
    static World* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The run's one random source (shared by every world, so one seed fixes a run).
    Random& random() { return Random::Shared(); }
    Scheduler& scheduler() { return scheduler_; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object (and its descendants) or the component for destruction at the end of
    // the frame, or after `delaySeconds` of game time.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // The object and its descendants stay when the scene changes; it becomes a root.
    void KeepAcrossScenes(SceneObject& object);
    // Destroys every root object that is not kept (the scene manager calls this on a switch).
    void DestroySceneObjects();

    const std::vector<SceneObject*>& roots() const { return roots_; }
    SceneObject* FindRoot(std::string_view name) const;
    // An object by absolute path ("/UI Root/Page Game"), or nullptr.
    SceneObject* FindPath(std::string_view path) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Runs one whole frame; `measuredSeconds` is the real time since the last frame.
    void Step(double measuredSeconds);
    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // While a hold lives, new objects and components get no lifecycle calls; Awaken gives them
    // their creation and activation calls once a whole tree is built and wired.
    class LifecycleHold {
    public:
        explicit LifecycleHold(World& world) : world_(world) { ++world_.holds_; }
        ~LifecycleHold() { --world_.holds_; }
        LifecycleHold(const LifecycleHold&) = delete;
        LifecycleHold& operator=(const LifecycleHold&) = delete;

    private:
        World& world_;
    };
    void Awaken(SceneObject& root);
    // Frees at once a tree built under a hold that never got its lifecycle (a failed load).
    void Discard(SceneObject& root);

    // The world's engine service of type T (tweens, physics, navigation), made with `T(World&)` on
    // first use and destroyed with the world, after its objects, newest first.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        T& service = *made;
        services_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return service;
    }
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : services_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        }
        return nullptr;
    }

    // Engine systems tell components of contacts and trigger entries through these.
    static void SendContact(Component& component, const Contact& contact);
    static void SendTriggered(Component& component, Collider& other);

    // Destroys what was marked; Step calls it at the end of every frame.
    void FlushDestroyed();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void ActivationChanged(SceneObject& object);
    void CallActivation(SceneObject& object, bool active);
    void EnableChanged(Component& component);
    void MarkDestroying(SceneObject& object);
    void RunStarts();
    void RunSystems(FramePhase phase, float seconds);
    void EndComponent(Component& component);
    void DeactivateTree(SceneObject& object);
    void EndTree(SceneObject& object);
    void FreeEnded();
    void RootsChanged(SceneObject& object);
    // An object marked for destruction was moved out from under the object whose destruction
    // marked it: it is ended on its own, or it would be freed without its destruction calls.
    void DestroyMoved(SceneObject& object) { destroyQueue_.emplace_back(object); }

    Time time_;
    Scheduler scheduler_;
    // Every object; each knows its place (SceneObject::slot_), so freeing one is not a search.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> freeing_;  // ended this frame, freed at its end
    std::vector<SceneObject*> roots_;
    std::vector<Component*> unstarted_;
    // The components whose Update or PostUpdate may do something, in creation order.
    std::vector<Component*> updating_;
    std::vector<Component*> postUpdating_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    double fixedAccumulator_ = 0;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t transformClock_ = 0;  // the change stamps of this world's transforms
    int holds_ = 0;
    World* previous_ = nullptr;
};

}  // namespace platform
