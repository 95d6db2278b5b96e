/*
 * Links an active graphic to the rectangle of its object and unlinks it on deactivation, unless
 * another graphic has taken the place by then.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/FieldVisitor.h"

namespace platform::ui {

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

void Graphic::Create() { rect_ = &RequireRect(*this); }

void Graphic::OnActivate() {
    if (!rect_) rect_ = &RequireRect(*this);
    rect_->graphic_ = this;
}

void Graphic::OnDeactivate() {
    if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

}  // namespace platform::ui
