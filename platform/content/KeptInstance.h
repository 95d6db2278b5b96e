#pragma once
// A process-wide component that makes itself on first use from a named template, in the current
// world, and survives scene changes. A failure is logged once until an instance is made, since
// callers ask again on every use.
#include <string>
#include <string_view>

#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace platform {

template <class T>
class KeptInstance {
public:
    // `owner` prefixes the log lines ("AudioCenter: ...").
    KeptInstance(std::string_view templateName, std::string_view owner)
        : templateName_(templateName), owner_(owner) {}

    // The live instance, or one made now; nullptr when it cannot be made.
    T* Get() {
        if (T* live = instance_.get()) return live;
        World* world = World::Current();
        if (!world) return Fail("no world to make \"" + templateName_ + "\" in");
        auto made = Assets::InstantiateKept(*world, templateName_);
        if (!made) return Fail(made.error().Message());
        T* component = made.value()->template Get<T>();
        if (!component) {
            world->Destroy(*made.value());
            return Fail("template \"" + templateName_ + "\" has no " + owner_);
        }
        Set(component);
        return component;
    }

    // An instance that registers itself when it is created.
    void Set(T* component) {
        instance_ = Ref<T>(component);
        lastFailure_.clear();
    }
    // Forgets `component` if it is the instance (it is being destroyed).
    void Forget(const T* component) {
        if (instance_.get() == component) instance_ = {};
    }

private:
    T* Fail(const std::string& reason) {
        if (reason != lastFailure_) Log::Error(owner_ + ": " + reason);
        lastFailure_ = reason;
        return nullptr;
    }

    std::string templateName_;
    std::string owner_;
    Ref<T> instance_;
    std::string lastFailure_;
};

}  // namespace platform
