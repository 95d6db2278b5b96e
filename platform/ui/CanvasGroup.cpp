/*
 * Keeps a pointer to the active group in the group_ slot of its object's RectTransform, so code
 * that holds the rectangle can reach the group's settings.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<CanvasGroup>("CanvasGroup");
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Create() { RequireRect(*this); }
void CanvasGroup::OnActivate() { RequireRect(*this).group_ = this; }
void CanvasGroup::OnDeactivate() {
    // Cleared only while it still points here, so another group that has taken the slot stays.
    if (RectTransform* rect = Get<RectTransform>(); rect && rect->group_ == this) rect->group_ = nullptr;
}

}  // namespace platform::ui
