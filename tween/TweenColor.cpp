/*
 * Writes one colour to whichever text, 3D text, image and light components its object has. The
 * targets are looked up on the first write and kept, and Start can set off an in animation by
 * itself.
 */
#include "tween/TweenColor.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenColor> type("TweenColor");
    TweenContractMethods<TweenColor>{type};
    type.Method("Switch", &TweenColor::Switch)
        .Method("SetValueIn", &TweenColor::SetValueIn)
        .Method("SetValueOut", &TweenColor::SetValueOut);
    return true;
}
const bool registered = Register();
}  // namespace

// The defaults run between white and half grey with alpha 1 at both ends, so they dim the object
// without fading it.
TweenColor::TweenColor() : Contract(TweenStartUp::AtStart) {
    valueIn = {1, 1, 1, 1};
    valueOut = {0.5f, 0.5f, 0.5f, 1};
    startState = true;
}

void TweenColor::Switch() {
    if (state) Out();
    else In();
}

void TweenColor::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    v.Field("activeWhenIn", activeWhenIn);
    v.Field("disactiveWhenOut", disactiveWhenOut);
    v.Field("destroyWhenOut", destroyWhenOut);
    v.Field("ignoreTimeScale", ignoreTimeScale);
    v.Field("triggerInWhenStart", triggerInWhenStart);
    ReflectEvents(v);
}

// The base start-up comes first, so the forced in animation has the last word over the start
// state.
void TweenColor::Start() {
    Contract::Start();
    if (triggerInWhenStart) ForceIn();
}

// `looked_` is set even when nothing is found, so components added after the first write are not
// picked up.
void TweenColor::FindTargets() {
    looked_ = true;
    text_ = Get<platform::ui::Text>();
    text3D_ = Get<platform::ui::Text3D>();
    image_ = Get<platform::ui::Image>();
    light_ = Get<platform::Light>();
}

void TweenColor::Write(const platform::Color& value) {
    if (!looked_) FindTargets();
    if (auto* text = text_.get()) text->color = value;
    if (auto* text = text3D_.get()) text->color = value;
    if (auto* image = image_.get()) image->color = value;
    if (auto* light = light_.get()) light->color = value;
}

void TweenColor::OutComplete() {
    state = false;
    RemoveHost();
    onOutComplete.Invoke();
}

}  // namespace gyre
