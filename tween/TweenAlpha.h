#pragma once
// Fades a UI subtree (group alpha), else a UI image and/or a sprite renderer.
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tween/TwoStateTween.h"

namespace gyre {

class TweenAlpha : public TwoStateTween<float> {
public:
    using Contract = TwoStateTween<float>;

    platform::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;

    TweenAlpha();
    void Switch();
    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Write(const float& value) override;
    void ActivateFor(bool in) override;
    void InComplete() override;
    void OutComplete() override;
};

}  // namespace gyre
