/*
 * Makes a bar as a child of this layer and hands its anchor the target and offset. The position is
 * not computed here; it is left to the anchor.
 */
#include "widgets/UIHealthBarArea.h"

#include "platform/content/ComponentRegistry.h"
#include "screens/UISceneAnchor.h"
#include "screens/UiInstance.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHealthBarArea>("UIHealthBarArea");
}

void UIHealthBarArea::Reflect(platform::FieldVisitor& v) { v.Field("healthBarPrefab", healthBarPrefab); }

UIHealthBar* UIHealthBarArea::AddHealthBar(platform::Transform& target, platform::Vec3 offset) {
    UIHealthBar* bar = InstantiateUi<UIHealthBar>(world(), healthBarPrefab, transform(), "UIHealthBarArea", "UIHealthBar");
    if (!bar) return nullptr;
    UISceneAnchor* anchor = bar->Get<UISceneAnchor>();
    // A template without an anchor still works, as one is added to the new bar.
    if (!anchor) anchor = &bar->object().Add<UISceneAnchor>();
    anchor->target = platform::Ref<platform::SceneObject>(target.object());
    anchor->sceneOffset = offset;
    return bar;
}

}  // namespace gyre
