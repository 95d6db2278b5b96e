#include "widgets/UIHitMarker.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHitMarker>("UIHitMarker").Method("In", &UIHitMarker::In);
}

void UIHitMarker::Reflect(platform::FieldVisitor& v) {
    v.Field("tl", tl);
    v.Field("tr", tr);
    v.Field("bl", bl);
    v.Field("br", br);
}

void UIHitMarker::Create() { tweenAlpha = Get<TweenAlpha>(); }

// The corners fly apart from the hit point while the marker fades in (and, as its template
// says, out again).
void UIHitMarker::In() {
    if (TweenAlpha* fade = tweenAlpha.get()) fade->In();
    for (platform::Ref<TweenPosition>* corner : {&tl, &tr, &bl, &br}) {
        if (TweenPosition* piece = corner->get()) {
            piece->ForceSetState(true);
            piece->Out();
        }
    }
}

}  // namespace gyre
