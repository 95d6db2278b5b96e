/*
 * Gives a rectangle its preferred size on the axes set to PreferredSize. While active, the
 * component sits in its rectangle's fitter_ pointer, and Fit works on whichever rectangle it is
 * handed.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<ContentSizeFitter>("ContentSizeFitter");
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::Create() { RequireRect(*this); }
void ContentSizeFitter::OnActivate() { RequireRect(*this).fitter_ = this; }
void ContentSizeFitter::OnDeactivate() {
    if (RectTransform* rect = Get<RectTransform>(); rect && rect->fitter_ == this) rect->fitter_ = nullptr;
}

void ContentSizeFitter::Fit(RectTransform& rect) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Measured once for both axes before either is written, so the new width does not change the
    // height applied below.
    const Vec2 preferred = PreferredSizeOf(rect);
    if (horizontalFit == FitMode::PreferredSize) rect.SetSize(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rect.SetSize(1, preferred.y);
}

}  // namespace platform::ui
