#include "platform/content/Event.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

void Event::Invoke() const {
    // By index: a call may add listeners or bindings to this very event.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Component* component = b.component.get();
        SceneObject* object = b.object.get();
        if (!b.method || (!component && !object)) continue;
        b.method->call(component, object, b.arg);
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

}  // namespace platform
