/*
 * Records an active mask on the RectTransform of its object and removes it on deactivation, unless
 * another mask has replaced it by then.
 */
#include "platform/ui/RectMask.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<RectMask>("RectMask");
}

void RectMask::Create() { RequireRect(*this); }
void RectMask::OnActivate() { RequireRect(*this).mask_ = this; }
void RectMask::OnDeactivate() {
    if (RectTransform* rect = Get<RectTransform>(); rect && rect->mask_ == this) rect->mask_ = nullptr;
}

}  // namespace platform::ui
