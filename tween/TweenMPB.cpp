/*
 * Animates a named shader value by editing a private copy of the renderer's property block and
 * handing that block back on each write.
 */
#include "tween/TweenMPB.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenMPB> type("TweenMPB");
    TweenContractMethods<TweenMPB>{type};
    TweenTimeValues<TweenMPB>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenMPB::TweenMPB() : Contract(TweenStartUp::AtStartUnlessWritten) {
    valueIn = {1, 1, 1, 1};
    valueOut = {0, 0, 0, 0};
}

void TweenMPB::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectSwitches(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
    v.Field("valueName", valueName);
    v.Field("valueType", valueType);
}

// Starting from the renderer's current block keeps the values already in it when Write sends the
// block back. This is done before the base Create so that the renderer and block are ready for any
// write.
void TweenMPB::Create() {
    renderer_ = Get<platform::MeshRenderer>();
    if (const auto* renderer = renderer_.get()) block_ = renderer->GetPropertyBlock();
    Contract::Create();
}

void TweenMPB::Write(const platform::Vec4& value) {
    platform::MeshRenderer* renderer = renderer_.get();
    if (!renderer) return;
    // With Float only x counts: a value of {0.5, 1, 1, 1} sets 0.5.
    if (valueType == MPBValueType::Float) {
        block_.SetFloat(valueName, value.x);
    } else {
        block_.SetColor(valueName, platform::Color{value.x, value.y, value.z, value.w});
    }
    renderer->SetPropertyBlock(block_);
}

void TweenMPB::InComplete() {
    state = true;
    onInComplete.Invoke();
    if (triggerOutWhenInComplete) Out();
}

}  // namespace gyre
