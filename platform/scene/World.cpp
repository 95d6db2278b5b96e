/*
 * Owns a tree of scene objects from creation to freeing and drives it frame by frame. Step fixes
 * the order: posted callbacks, input, starts, fixed steps, updates, routines and timers, tweens,
 * post-updates, drawing, then destruction. Destroying has two stages: Destroy only sets flags and
 * queues the target, and FlushDestroyed later makes the end calls and has FreeEnded release the
 * memory. Lifecycle calls can come back into the world and create, switch or destroy things, so
 * state flags are set before a call is made and lists that may grow are walked by index.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/scene/MainThread.h"

namespace platform {
namespace {

thread_local World* gCurrent = nullptr;  // a worker may check content in a world of its own
constexpr int kMaxFixedStepsPerFrame = 8;  // past this the simulation slows rather than spirals

}  // namespace

// Worlds on one thread nest like a stack: the new one becomes current and remembers the one it
// covers, which the destructor puts back.
World::World() : scheduler_(time_), previous_(gCurrent) { gCurrent = this; }

// Destroy only queues the roots; FlushDestroyed makes their end calls and frees them. Services go
// afterwards, so an OnDestroy can still reach them. They are popped one at a time because a vector
// does not promise newest-first order when it is cleared.
World::~World() {
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) Destroy(*root);
    FlushDestroyed();
    while (!services_.empty()) services_.pop_back();
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.id_ = nextObjectId_++;
    if (parent) {
        created.transform_.parent_ = parent;
        parent->children_.push_back(&created.transform_);
        // A child made under an inactive parent starts out inactive, so Register will not call
        // Create on its components until the parent is switched on.
        created.activeInHierarchy_ = parent->object().activeInHierarchy_;
    } else {
        roots_.push_back(&created);
    }
    // The slot is the index the object is about to take: with 5 objects in the list the new one
    // gets slot 5. FreeEnded relies on objects_[slot_] being the object itself.
    created.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    return created;
}

// Under a hold, or on an inactive object, the component is only listed here; its Create comes
// later through CallActivation.
void World::Register(Component& component) {
    updating_.push_back(&component);
    postUpdating_.push_back(&component);
    unstarted_.push_back(&component);
    if (holds_ == 0 && component.object_->activeInHierarchy_) {
        component.created_ = true;
        component.Create();
        // Create may have disabled or destroyed the component, or already brought it live through
        // EnableChanged, so each condition is read after the call.
        if (component.enabled_ && !component.live_ && !component.destroying_ && component.object_->activeInHierarchy_) {
            component.live_ = true;
            component.OnActivate();
        }
    }
}

// An object is active when its own switch is on and its parent is active. If that result has not
// changed, nothing below can change either and the walk stops: switching a parent off leaves a
// child that was already off untouched.
void World::ActivationChanged(SceneObject& object) {
    const SceneObject* parent = object.parent();
    const bool active = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    // Set before the calls and before the children are visited, because both read it.
    object.activeInHierarchy_ = active;
    if (holds_ == 0) CallActivation(object, active);
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        ActivationChanged(object.transform_.children_[i]->object());
    }
}

void World::CallActivation(SceneObject& object, bool active) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroying_) continue;
        if (active) {
            if (!c.created_) {
                c.created_ = true;
                c.Create();
            }
            // An earlier component's call may have switched the object off again; the remaining
            // components are then created but not activated.
            if (c.enabled_ && !c.live_ && object.activeInHierarchy_) {
                c.live_ = true;
                c.OnActivate();
            }
        } else if (c.live_) {
            c.live_ = false;
            c.OnDeactivate();
        }
    }
}

void World::EnableChanged(Component& c) {
    // A component that is not created yet needs no call now, since CallActivation reads enabled_
    // when its turn comes.
    if (holds_ > 0 || !c.created_ || c.destroying_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.OnActivate();
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        c.OnDeactivate();
    }
}

// Parents get their calls before their children. An inactive branch is skipped whole and is
// created when ActivationChanged first turns it on.
void World::Awaken(SceneObject& root) {
    if (!root.activeInHierarchy_ || root.destroying_) return;
    CallActivation(root, true);
    for (std::size_t i = 0; i < root.transform_.children_.size(); ++i) {
        Awaken(root.transform_.children_[i]->object());
    }
}

// No OnDeactivate or OnDestroy is made here. The tree is collected first, then its raw pointers
// leave the component lists, roots_ and the parent's children, and only then are the objects
// freed; another order would leave dangling pointers behind.
void World::Discard(SceneObject& root) {
    std::vector<SceneObject*> tree;
    const auto collect = [&tree](auto& self, SceneObject& object) -> void {
        tree.push_back(&object);
        for (Transform* child : object.transform_.children_) self(self, child->object());
    };
    collect(collect, root);
    const auto inTree = [&tree](const SceneObject* o) { return std::find(tree.begin(), tree.end(), o) != tree.end(); };
    std::erase_if(updating_, [&](const Component* c) { return inTree(c->object_); });
    std::erase_if(postUpdating_, [&](const Component* c) { return inTree(c->object_); });
    std::erase_if(unstarted_, [&](const Component* c) { return inTree(c->object_); });
    std::erase(roots_, &root);
    root.transform_.DetachFromParent();
    std::erase_if(objects_, [&](const auto& o) { return inTree(o.get()); });
    // erase_if shifts the survivors down, so their stored slots must be numbered again.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// Both cases look at the present list first, so a repeated call neither adds a root twice nor
// removes a missing one.
void World::RootsChanged(SceneObject& object) {
    const auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (object.parent() && it != roots_.end()) roots_.erase(it);
    if (!object.parent() && it == roots_.end()) roots_.push_back(&object);
}

void World::KeepAcrossScenes(SceneObject& object) {
    // DestroySceneObjects reads the keep flag on roots only, so a kept object left under a parent
    // would go with that parent.
    if (object.parent()) object.transform().SetParent(nullptr);
    object.keepAcrossScenes_ = true;
}

void World::DestroySceneObjects() {
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        if (!root->keepAcrossScenes_) Destroy(*root);
    }
}

// A root marked for destruction stays in roots_ until the flush but is skipped here, so a new root
// of the same name can be found in the same frame. Among equal names the first in the list wins.
SceneObject* World::FindRoot(std::string_view name) const {
    for (SceneObject* root : roots_) {
        if (root->name_ == name && !root->destroying_) return root;
    }
    return nullptr;
}

// For "/UI Root/Page Game" the leading slash is dropped, "UI Root" is looked up among the roots
// and "Page Game" is passed to its Find. Without a further slash the root itself is the answer.
SceneObject* World::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (object.destroying_) return;
    if (delaySeconds > 0) {
        // The timer holds a Ref and not a plain pointer, because the object may be freed by other
        // means before the delay is over.
        scheduler_.AddTimer(nullptr, delaySeconds, 0, [this, target = Ref<SceneObject>(object)] {
            if (target) Destroy(*target);
        });
        return;
    }
    // The whole subtree is flagged at once, but only its top is queued; EndTree reaches the
    // descendants from there.
    MarkDestroying(object);
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (component.destroying_) return;
    if (delaySeconds > 0) {
        scheduler_.AddTimer(nullptr, delaySeconds, 0, [this, target = Ref<Component>(component)] {
            if (target) Destroy(*target);
        });
        return;
    }
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void World::MarkDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (Transform* child : object.transform_.children_) MarkDestroying(child->object());
}

void World::EndComponent(Component& c) {
    // A component can be reached twice, through its own queue entry and through its object's, and
    // must get its end calls once.
    if (c.ended_) return;
    c.ended_ = true;
    if (c.live_) {
        c.live_ = false;
        c.OnDeactivate();
    }
    // A component that never had Create gets no OnDestroy. Routines and timers are stopped after
    // the calls, so those started during OnDestroy are stopped too.
    if (c.created_) c.OnDestroy();
    scheduler_.StopAll(&c);
    scheduler_.CancelTimers(&c);
}

// Runs over the whole tree before EndTree, so OnDeactivate has reached the live components of
// children before a parent's OnDestroy runs.
void World::DeactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            c.live_ = false;
            c.OnDeactivate();
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        DeactivateTree(object.transform_.children_[i]->object());
    }
}

void World::EndTree(SceneObject& object) {
    // A child destroyed on its own and then again with its parent is queued and also reached from
    // above; this keeps it from entering freeing_ twice, which would free it twice.
    if (object.ended_) return;
    object.ended_ = true;
    freeing_.push_back(&object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroying_ = true;  // added during its own destruction
        EndComponent(c);
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        SceneObject& child = object.transform_.children_[i]->object();
        // A child attached by one of the destruction calls was not there when the tree was marked,
        // so it is marked here before it is ended.
        MarkDestroying(child);
        EndTree(child);
    }
}

void World::FlushDestroyed() {
    // Destruction calls may destroy more; run them all before anything is freed.
    std::size_t nextComponent = 0;
    std::size_t nextObject = 0;
    while (nextComponent < componentDestroyQueue_.size() || nextObject < destroyQueue_.size()) {
        // Waiting components go before the next object, also those queued by the object just
        // ended. Indexes are used because the end calls may append to both queues.
        if (nextComponent < componentDestroyQueue_.size()) {
            if (Component* c = componentDestroyQueue_[nextComponent++].get()) EndComponent(*c);
            continue;
        }
        if (SceneObject* o = destroyQueue_[nextObject++].get()) {
            DeactivateTree(*o);
            EndTree(*o);
        }
    }
    if (nextComponent == 0 && nextObject == 0) return;
    FreeEnded();
}

void World::FreeEnded() {
    std::erase_if(updating_, [](const Component* c) { return c->destroying_; });
    std::erase_if(postUpdating_, [](const Component* c) { return c->destroying_; });
    std::erase_if(unstarted_, [](const Component* c) { return c->destroying_; });
    std::erase_if(roots_, [](const SceneObject* o) { return o->destroying_; });
    for (const Ref<Component>& ref : componentDestroyQueue_) {
        // A component whose object is also going is freed together with that object, so only those
        // on surviving objects are taken out one by one.
        if (Component* c = ref.get(); c && !c->object_->destroying_) {
            c->object_->Hearers(*c, -1);
            std::erase_if(c->object_->components_, [c](const auto& owned) { return owned.get() == c; });
        }
    }
    for (const Ref<SceneObject>& ref : destroyQueue_) {
        if (SceneObject* o = ref.get()) {
            // Only a surviving parent would be left with a dangling child pointer; a parent that
            // is itself being destroyed goes in the same pass.
            if (SceneObject* parent = o->parent(); parent && !parent->destroying_) o->transform_.DetachFromParent();
        }
    }
    componentDestroyQueue_.clear();
    destroyQueue_.clear();
    // Every object marked for destruction has been ended, so the ended ones are all there is to
    // free: each leaves its place to the last object, without a pass over every object. They go
    // in the order they were made, as a pass over the list would free them.
    std::sort(freeing_.begin(), freeing_.end(), [](const SceneObject* a, const SceneObject* b) { return a->id_ < b->id_; });
    for (SceneObject* o : freeing_) {
        // Read now rather than before the loop, since an earlier removal may have moved this
        // object. With slots 0 to 4 in use, freeing slot 1 moves the object from slot 4 into slot
        // 1 and shortens the list to 4.
        const std::size_t slot = o->slot_;
        std::unique_ptr<SceneObject> freed = std::move(objects_[slot]);
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    }
    freeing_.clear();
}

// Only a pointer is kept, so the system must stay alive until RemoveSystem while the world is
// stepping. Systems of one phase run in the order they were added.
void World::AddSystem(FramePhase phase, FrameSystem& system) { systems_.emplace_back(phase, &system); }

void World::RemoveSystem(FrameSystem& system) {
    std::erase_if(systems_, [&](const auto& entry) { return entry.second == &system; });
}

void World::RunSystems(FramePhase phase, float seconds) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].first == phase) systems_[i].second->Run(*this, seconds);
    }
}

// Starts the ready components and packs the others to the front of the list. If A, B and C are
// waiting, B is disabled and A's Start adds D, the list ends as B, D; D waits for the next frame.
void World::RunStarts() {
    const std::size_t count = unstarted_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (c->destroying_) continue;
        if (c->created_ && c->enabled_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            c->Start();
        } else {
            unstarted_[kept++] = c;
        }
    }
    for (std::size_t i = count; i < unstarted_.size(); ++i) unstarted_[kept++] = unstarted_[i];
    unstarted_.resize(kept);
}

void World::SendContact(Component& component, const Contact& contact) {
    if (component.isActiveAndEnabled()) component.OnContact(contact);
}

void World::SendTriggered(Component& component, Collider& other) {
    if (component.isActiveAndEnabled()) component.OnTriggered(other);
}

void World::Step(double measuredSeconds) {
    time_.BeginFrame(measuredSeconds);
    MainThread::Drain();
    RunSystems(FramePhase::Input, time_.deltaTime());
    RunStarts();

    if (time_.timeScale() > 0) {
        fixedAccumulator_ += time_.deltaTime();
        int steps = 0;
        // Time short of a whole step is carried over: a frame worth 2.5 steps runs two and keeps
        // half a step.
        while (fixedAccumulator_ >= Time::kFixedStepSeconds && steps < kMaxFixedStepsPerFrame) {
            RunSystems(FramePhase::FixedStep, Time::kFixedStepSeconds);
            fixedAccumulator_ -= Time::kFixedStepSeconds;
            ++steps;
        }
        // At the limit the remaining time is dropped: a frame worth 10 steps runs 8 and forgets
        // the other two, so one slow frame does not load the next.
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    }

    // Components added during the step wait for the next frame's start; the ones found to have
    // nothing to do leave the list.
    const auto callEach = [](std::vector<Component*>& list, void (Component::*call)(), bool Component::*idle) {
        bool anyIdle = false;
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Thousands of small components in no order in memory: fetch ahead, the component and
            // then its object, so the checks below do not wait on memory one by one.
            if (i + 8 < count) __builtin_prefetch(list[i + 8]);
            if (i + 4 < count) __builtin_prefetch(&list[i + 4]->object_->activeInHierarchy_);
            Component* c = list[i];
            // The flags are checked right before the call, since a component earlier in the list
            // may have disabled or destroyed this one.
            if (c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) (c->*call)();
            anyIdle = anyIdle || c->*idle;
        }
        // Removal waits until the loop is over, because erasing inside it would shift the indexes.
        // The pass is skipped when no component was idle.
        if (anyIdle) std::erase_if(list, [idle](const Component* c) { return c->*idle; });
    };
    callEach(updating_, &Component::Update, &Component::noUpdate_);
    scheduler_.ResumeRoutines();
    scheduler_.RunTimers();
    RunSystems(FramePhase::Tweens, time_.deltaTime());
    callEach(postUpdating_, &Component::PostUpdate, &Component::noPostUpdate_);
    RunSystems(FramePhase::Draw, time_.deltaTime());
    scheduler_.ResumeEndOfFrame();
    // Freeing comes after drawing and the end-of-frame routines, and before the EndOfFrame
    // systems, which therefore no longer see the destroyed objects.
    FlushDestroyed();
    RunSystems(FramePhase::EndOfFrame, time_.deltaTime());
}

}  // namespace platform
