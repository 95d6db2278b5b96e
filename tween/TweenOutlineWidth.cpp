/*
 * Animates the width of an outline and switches the component on and off around the animation.
 * ActivateFor enables it, Put writes each width, and OutComplete disables it once the narrowing
 * has ended.
 */
#include "tween/TweenOutlineWidth.h"

#include <algorithm>

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenOutlineWidth> type("TweenOutlineWidth");
    TweenContractMethods<TweenOutlineWidth>{type};
    TweenTimeValues<TweenOutlineWidth>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenOutlineWidth::TweenOutlineWidth() : FloatTween(TweenStartUp::AtStartUnlessWritten) {
    valueIn = 1;
    valueOut = 0;
}

// The relative, multiplier, time scale and destroy fields are left out because the overrides here
// do not use them.
void TweenOutlineWidth::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    v.Field("enableWhenIn", enableWhenIn);
    v.Field("disableWhenOut", disableWhenOut);
    v.Field("disactiveWhenOut", disactiveWhenOut);
    v.Field("triggerOutWhenInComplete", triggerOutWhenInComplete);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

platform::Outline* TweenOutlineWidth::Target() const {
    if (!outline_) outline_ = Get<platform::Outline>();
    return outline_.get();
}

bool TweenOutlineWidth::Read(float& value) const {
    const platform::Outline* outline = Target();
    if (!outline) return false;
    value = outline->width;
    return true;
}

// The value goes on unchanged: this member has no relative or multiplied values.
void TweenOutlineWidth::Put(float value) {
    // Overshooting eases can leave the range: a width of -0.1 is stored as 0, and one above
    // kMaxWidth as kMaxWidth.
    if (platform::Outline* outline = Target()) outline->width = std::clamp(value, 0.0f, platform::Outline::kMaxWidth);
}

// The direction is ignored on purpose: the outline must be enabled while it narrows as well as
// while it widens.
void TweenOutlineWidth::ActivateFor(bool) {
    if (!enableWhenIn) return;
    if (platform::Outline* outline = Target()) outline->enabled(true);
}

// The out animation of a pulse starts before the listeners hear that the in animation ended.
void TweenOutlineWidth::InComplete() {
    state = true;
    if (triggerOutWhenInComplete) Out();
    onInComplete.Invoke();
}

// Listeners run first, while the outline and the object are still as the animation left them;
// switching off comes after.
void TweenOutlineWidth::OutComplete() {
    state = false;
    onOutComplete.Invoke();
    if (disableWhenOut) {
        if (platform::Outline* outline = Target()) outline->enabled(false);
    }
    if (disactiveWhenOut) object().SetActive(false);
}

}  // namespace gyre
