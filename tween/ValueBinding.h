#pragma once
// A value asked for when it is needed, from a method of another component named in content
// ({"target": "/Page/Panel:TweenPosition", "call": "TimeIn"}) or from a function set by code.
// Methods that may be asked register once, beside their type:
//
//   const auto values = gyre::ValueMethod<TweenPosition, float>("TimeIn", &TweenPosition::TimeIn);
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

template <class R>
struct ValueMethodInfo {
    std::string name;
    std::function<bool(platform::Component&)> accepts;
    std::function<R(platform::Component&)> call;
};

template <class R>
std::vector<ValueMethodInfo<R>>& ValueMethods() {
    static std::vector<ValueMethodInfo<R>> methods;
    return methods;
}

// Registers `method` of T as a value of type R that content may ask for by `name`.
template <class T, class R>
struct ValueMethod {
    ValueMethod(std::string_view name, R (T::*method)() const) {
        ValueMethods<R>().push_back(ValueMethodInfo<R>{
            std::string(name), [](platform::Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [method](platform::Component& c) { return (static_cast<T&>(c).*method)(); }});
    }
};

template <class R>
class ValueBinding {
public:
    platform::Ref<platform::Component> target;
    std::string call;

    void Reflect(platform::FieldVisitor& v) {
        v.Field("target", target);
        v.Field("call", call);
    }

    // Code may provide the value instead; an empty function clears it.
    void Set(std::function<R()> provider) { provider_ = std::move(provider); }
    bool present() const { return static_cast<bool>(provider_) || !call.empty(); }

    // The value now; none when nothing provides it, its target is gone or the call is unknown.
    std::optional<R> Get() const {
        if (provider_) return provider_();
        if (call.empty()) return std::nullopt;
        platform::Component* component = target.get();
        if (!component) return std::nullopt;
        for (const auto& method : ValueMethods<R>()) {
            if (method.name == call && method.accepts(*component)) return method.call(*component);
        }
        platform::Log::Error("no value \"" + call + "\" on the bound component of " + component->object().name());
        return std::nullopt;
    }

private:
    std::function<R()> provider_;
};

}  // namespace gyre
