#pragma once
// An event raised by code without knowing its listeners: bindings from content files
// ({"target": "/path:Type", "call": "In", "arg": ...}) and listeners added by code.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

class Component;
class SceneObject;
struct BindableMethod;

using EventArg = std::variant<std::monostate, bool, int, float, std::string>;

class Event {
public:
    struct Binding {
        Ref<Component> component;  // the target, when the method belongs to a component
        Ref<SceneObject> object;   // the target, when the method belongs to the object
        const BindableMethod* method = nullptr;
        EventArg arg;
    };

    // Calls every binding whose target still lives, then every listener, in order.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    void ClearBindings() { bindings_.clear(); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
