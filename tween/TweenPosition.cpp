/*
 * Moves its object by anchored position if it has a UI rectangle, else by local position. Current
 * and Put make the same choice, so a position that is read and one that is written share a
 * coordinate space.
 */
#include "tween/TweenPosition.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenPosition> type("TweenPosition");
    TweenContractMethods<TweenPosition>{type};
    TweenTimeValues<TweenPosition>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenPosition::TweenPosition() : VectorTween(TweenStartUp::AtStartUnlessWritten) {}

void TweenPosition::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    v.Field("activeWhenIn", activeWhenIn);
    v.Field("disactiveWhenOut", disactiveWhenOut);
    v.Field("destroyWhenOut", destroyWhenOut);
    v.Field("ignoreTimeScale", ignoreTimeScale);
    ReflectAxes(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

// The rectangle is looked up on each call rather than cached. For a rectangle z is reported as 0,
// matching Put, which drops z.
platform::Vec3 TweenPosition::Current() const {
    if (const auto* rect = Get<platform::ui::RectTransform>()) {
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
    }
    return transform().localPosition();
}

// A UI rectangle has no z to drive.
void TweenPosition::Put(platform::Vec3 value) {
    if (auto* rect = Get<platform::ui::RectTransform>()) {
        rect->anchoredPosition = {value.x, value.y};
        return;
    }
    transform().localPosition(value);
}

}  // namespace gyre
