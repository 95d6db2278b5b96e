#include "platform/scene/Ref.h"

namespace platform {

detail::Anchor* Referable::AcquireAnchor() const {
    if (orphaned_) return new detail::Anchor{nullptr, 1};  // a handle to the dying reads as empty
    if (!anchor_) {
        anchor_ = new detail::Anchor{const_cast<Referable*>(this), 1};  // the target's own count
    }
    ++anchor_->refs;
    return anchor_;
}

void Referable::ReleaseAnchor(detail::Anchor* anchor) {
    if (anchor && --anchor->refs == 0) delete anchor;
}

void Referable::Orphan() {
    orphaned_ = true;
    if (anchor_) {
        anchor_->target = nullptr;
        ReleaseAnchor(anchor_);
        anchor_ = nullptr;
    }
}

Referable::~Referable() { Orphan(); }

}  // namespace platform
