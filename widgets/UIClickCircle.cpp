/*
 * Restarts a fade and a scale tween together on each Show, so a touch that lands mid-animation
 * plays from the beginning again.
 */
#include "widgets/UIClickCircle.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIClickCircle>("UIClickCircle").Method("Show", &UIClickCircle::Show);
}

void UIClickCircle::Reflect(platform::FieldVisitor& v) {
    v.Field("tweenAlpha", tweenAlpha);
    v.Field("tweenScale", tweenScale);
}

void UIClickCircle::Create() {
    // A tween already set through the fields is kept; an empty one is looked up here.
    if (!tweenAlpha) tweenAlpha = Get<TweenAlpha>();
    if (!tweenScale) tweenScale = Get<TweenScale>();
}

void UIClickCircle::Show() {
    if (TweenAlpha* fade = tweenAlpha.get()) fade->ForceIn();
    if (TweenScale* grow = tweenScale.get()) {
        grow->ForceSetState(false);
        grow->In();
    }
}

}  // namespace gyre
