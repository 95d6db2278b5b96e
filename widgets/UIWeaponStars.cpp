/*
 * Switches a row of scene objects on or off to match a count, which creation resets to zero.
 */
#include "widgets/UIWeaponStars.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIWeaponStars>("UIWeaponStars");
}

void UIWeaponStars::Reflect(platform::FieldVisitor& v) { v.Field("stars", stars); }

void UIWeaponStars::Create() { StarCount(0); }

void UIWeaponStars::StarCount(int count) {
    // Kept unclamped, so the getter can return more than stars.size().
    starCount = count;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Empty slots are skipped but still use up an index; count 2 activates 0 and 1.
        if (platform::SceneObject* star = stars[i].get()) star->SetActive(static_cast<int>(i) < count);
    }
}

}  // namespace gyre
