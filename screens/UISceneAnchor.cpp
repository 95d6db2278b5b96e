/*
 * Moves a UI element in PostUpdate to the canvas point of its target, caching the RectTransform
 * once it is found.
 */
#include "screens/UISceneAnchor.h"

#include "platform/content/ComponentRegistry.h"
#include "screens/GameCanvasPoint.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UISceneAnchor>("UISceneAnchor");
}

void UISceneAnchor::Reflect(platform::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("sceneOffset", sceneOffset);
    v.Field("uiOffset", uiOffset);
}

void UISceneAnchor::PostUpdate() {
    const platform::SceneObject* followed = target.get();
    if (!followed) return;
    if (!rectTransform) rectTransform = platform::Ref<platform::ui::RectTransform>(Get<platform::ui::RectTransform>());
    // sceneOffset is added before the projection, in scene units; uiOffset after it, in canvas
    // units, so it doesn't vary with the view.
    uiPos = GameCanvasPoint(*this, followed->transform().position() + sceneOffset) + uiOffset;
    if (platform::ui::RectTransform* rect = rectTransform.get()) rect->anchoredPosition = uiPos;
}

}  // namespace gyre
