/*
 * Shows one of two materials according to `state`. State(bool) stores the state and calls Apply;
 * In and Out go through it only when the state differs, while the Force methods first set the
 * opposite state so that the change always happens.
 */
#include "tween/TweenMaterial.h"

#include "platform/content/ComponentRegistry.h"
#include "tween/ValueBinding.h"

namespace gyre {
namespace {
// State is overloaded, so the cast is needed to pick the setter.
const auto registered = platform::ComponentType<TweenMaterial>("TweenMaterial")
                            .Method("In", &TweenMaterial::In)
                            .Method("Out", &TweenMaterial::Out)
                            .Method("ForceIn", &TweenMaterial::ForceIn)
                            .Method("ForceOut", &TweenMaterial::ForceOut)
                            .Method("ForceSetState", &TweenMaterial::ForceSetState)
                            .Method("Switch", &TweenMaterial::Switch)
                            .Method("State", static_cast<void (TweenMaterial::*)(bool)>(&TweenMaterial::State));
const ValueMethod<TweenMaterial, bool> stateValue("State", &TweenMaterial::State);
}  // namespace

void TweenMaterial::Reflect(platform::FieldVisitor& v) {
    v.Field("valueIn", valueIn);
    v.Field("valueOut", valueOut);
    v.Field("startState", startState);
}

void TweenMaterial::Start() {
    state = startState;
    Apply();
}

// Without an animation every request shows its state's material at once.
void TweenMaterial::State(bool in) {
    state = in;
    Apply();
}

void TweenMaterial::In() {
    if (!state) State(true);
}

void TweenMaterial::Out() {
    if (state) State(false);
}

// If `state` is already true, In alone would return early. Setting false first applies valueOut,
// then In passes its check and applies valueIn.
void TweenMaterial::ForceIn() {
    ForceSetState(false);
    In();
}

void TweenMaterial::ForceOut() {
    ForceSetState(true);
    Out();
}

void TweenMaterial::Switch() {
    if (state) Out();
    else In();
}

// The renderer is looked up once, found or not. An empty material leaves the renderer with the one
// it has, though `state` has still changed.
void TweenMaterial::Apply() {
    if (!looked_) {
        looked_ = true;
        renderer_ = Get<platform::MeshRenderer>();
    }
    platform::MeshRenderer* renderer = renderer_.get();
    if (!renderer) return;
    const auto& material = state ? valueIn : valueOut;
    if (!material.empty()) renderer->sharedMaterial(material);
}

}  // namespace gyre
