#pragma once
// Group alpha over a UI subtree: multiplies the opacity of everything below it, and can let
// pointer events pass through the subtree or make its controls unusable.
#include "platform/scene/Component.h"

namespace platform::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void Alpha(float value) { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }

    void Reflect(FieldVisitor& v) override;

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform::ui
