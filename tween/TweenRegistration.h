#pragma once
// The contract's operations as content sees them: bindable methods for events, and `State`
// (and the times, where a member has them) as values other components may ask for.
#include "platform/content/ComponentRegistry.h"
#include "tween/ValueBinding.h"

namespace gyre {

template <class T>
struct TweenContractMethods {
    explicit TweenContractMethods(platform::BindableMethods<T>& type) {
        using Base = typename T::Contract;
        type.Method("In", &Base::In)
            .Method("Out", &Base::Out)
            .Method("ForceIn", &Base::ForceIn)
            .Method("ForceOut", &Base::ForceOut)
            .Method("ForceSetState", &Base::ForceSetState)
            .Method("State", static_cast<void (Base::*)(bool)>(&Base::State));
        ValueMethod<T, bool>("State", static_cast<bool (Base::*)() const>(&Base::State));
    }
};

// For members with `TimeIn` and `TimeOut`.
template <class T>
struct TweenTimeValues {
    TweenTimeValues() {
        using Base = typename T::Contract;
        ValueMethod<T, float>("TimeIn", static_cast<float (Base::*)() const>(&Base::TimeIn));
        ValueMethod<T, float>("TimeOut", static_cast<float (Base::*)() const>(&Base::TimeOut));
    }
};

}  // namespace gyre
