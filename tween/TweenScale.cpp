/*
 * Registers the scale tween and links the shared two-state animation to the transform's local
 * scale.
 */
#include "tween/TweenScale.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenScale> type("TweenScale");
    TweenContractMethods<TweenScale>{type};
    return true;
}
const bool registered = Register();
}  // namespace

TweenScale::TweenScale() : VectorTween(TweenStartUp::AtCreation) {
    valueIn = {1, 1, 0};
    valueOut = {0, 0, 0};
}

void TweenScale::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectSwitches(v);
    ReflectAxes(v);
    ReflectEvents(v);
}

platform::Vec3 TweenScale::Current() const { return transform().localScale(); }

void TweenScale::Put(platform::Vec3 value) { transform().localScale(value); }

// Narrower than the base rule: a change to out never activates the object.
void TweenScale::ActivateFor(bool in) {
    if (in && activeWhenIn) object().SetActive(true);
}

void TweenScale::InComplete() {
    onInComplete.Invoke();
    // Runs after the event; if a handler has already called Out, state is false and this call
    // returns at once.
    if (triggerOutWhenInComplete) Out();
}

void TweenScale::OutComplete() {
    onOutComplete.Invoke();
    RemoveHost();
}

}  // namespace gyre
