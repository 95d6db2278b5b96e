/*
 * Moves messages from the platform's queue into its own and shows them one at a time. Update does
 * it all in order: collect, expire, start the next, then set the opacity from the time shown.
 */
#include "screens/UIToast.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/os/Os.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIToast>("UIToast");
}  // namespace

void UIToast::Reflect(platform::FieldVisitor& v) {
    v.Field("group", group);
    v.Field("label", label);
}

void UIToast::Create() {
    if (group) {
        group->Alpha(0);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void UIToast::Update() {
    for (std::string& message : platform::Os::TakeToasts()) waiting_.push_back(std::move(message));
    if (!showing_.empty()) {
        // Unscaled time keeps toasts running while the game's time is slowed or stopped.
        shownFor_ += world().time().unscaledDeltaTime();
        if (shownFor_ >= kShowSeconds) showing_.clear();
    }
    // Checked after the expiry, so the next message starts in the frame the last one ends.
    if (showing_.empty() && !waiting_.empty()) {
        showing_ = std::move(waiting_.front());
        waiting_.pop_front();
        shownFor_ = 0;
        if (label) label->Value(showing_);
    }
    if (!group) return;
    if (showing_.empty()) {
        group->Alpha(0);
        return;
    }
    const float fadeIn = shownFor_ / kFadeSeconds;
    const float fadeOut = (kShowSeconds - shownFor_) / kFadeSeconds;
    // At 0.1 s and at 1.9 s the smaller ratio is 0.5; at 1 s both are 5, clamped to 1.
    group->Alpha(std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f));
}

}  // namespace gyre
