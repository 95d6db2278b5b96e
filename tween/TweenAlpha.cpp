/*
 * Turns the value of a running fade into alpha on its object. Create finds the targets, Write
 * sends them each value, and the completion methods set `state`, call the listeners and lead on to
 * an out fade or to RemoveHost. The type registers itself during static initialisation.
 */
#include "tween/TweenAlpha.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenAlpha> type("TweenAlpha");
    TweenContractMethods<TweenAlpha>{type};
    type.Method("Switch", &TweenAlpha::Switch);
    return true;
}
const bool registered = Register();
}  // namespace

TweenAlpha::TweenAlpha() : Contract(TweenStartUp::AtStart) {
    valueIn = 1;
    valueOut = 0;
    startState = true;
}

void TweenAlpha::Switch() {
    if (state) Out();
    else In();
}

void TweenAlpha::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectSwitches(v);
    ReflectEvents(v);
}

void TweenAlpha::Create() {
    canvasGroup = Get<platform::ui::CanvasGroup>();
    image = Get<platform::ui::Image>();
    spriteRenderer = Get<platform::SpriteRenderer>();
    Contract::Create();
}

void TweenAlpha::Write(const float& value) {
    // With a group present, the image and sprite keep their own alpha. Without one, both are
    // written if both exist.
    if (auto* group = canvasGroup.get()) {
        group->Alpha(value);
        return;
    }
    if (auto* picture = image.get()) picture->color.a = value;
    if (auto* sprite = spriteRenderer.get()) sprite->color.a = value;
}

void TweenAlpha::ActivateFor(bool in) {
    if (in && activeWhenIn) object().SetActive(true);
}

// `state` is already true when listeners run, and a chained out fade starts only after they
// return.
void TweenAlpha::InComplete() {
    state = true;
    onInComplete.Invoke();
    if (triggerOutWhenInComplete) Out();
}

// The deletion is asked for before listeners hear of the completion.
void TweenAlpha::OutComplete() {
    state = false;
    RemoveHost();
    onOutComplete.Invoke();
}

}  // namespace gyre
