/*
 * Registers the rotation tween and links the three floats of VectorTween to the transform's local
 * rotation, converting to and from Euler angles; timing and animation stay in TwoStateTween.
 */
#include "tween/TweenRotation.h"

#include "platform/math/Rotation.h"
#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenRotation> type("TweenRotation");
    TweenContractMethods<TweenRotation>{type};
    return true;
}
const bool registered = Register();
}  // namespace

// Begins at valueIn unless content sets startState, which is applied at the start step.
TweenRotation::TweenRotation() : VectorTween(TweenStartUp::AtStart) { startState = true; }

void TweenRotation::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    v.Field("ignoreTimeScale", ignoreTimeScale);
    ReflectAxes(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

platform::Vec3 TweenRotation::Current() const { return platform::EulerAngles(transform().localRotation()); }

void TweenRotation::Put(platform::Vec3 value) { transform().localRotation(platform::Euler(value)); }

}  // namespace gyre
