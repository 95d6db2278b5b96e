#pragma once
// Pins a UI element to a point of the 3D scene: each frame it goes where the followed object
// (plus a scene offset) shows on the game canvas, plus a canvas offset.
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace gyre {

class UISceneAnchor : public platform::Component {
public:
    platform::Ref<platform::SceneObject> target;  // may be empty: the element stays where it is
    platform::Vec3 sceneOffset{0, 0, 0};
    platform::Vec2 uiOffset{0, 0};
    platform::Vec2 uiPos{0, 0};
    platform::Ref<platform::ui::RectTransform> rectTransform;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void PostUpdate() override;
};

}  // namespace gyre
