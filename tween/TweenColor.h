#pragma once
// Tints every coloured part of its object at once: UI text, 3D text, UI image and light.
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "tween/TwoStateTween.h"

namespace gyre {

class TweenColor : public TwoStateTween<platform::Color> {
public:
    using Contract = TwoStateTween<platform::Color>;

    bool triggerInWhenStart = false;

    TweenColor();
    void Switch();
    // The value of a state at once, leaving `state` as it is.
    void SetValueIn() { SetValue(valueIn); }
    void SetValueOut() { SetValue(valueOut); }
    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Write(const platform::Color& value) override;
    void OutComplete() override;

private:
    void FindTargets();

    bool looked_ = false;
    platform::Ref<platform::ui::Text> text_;
    platform::Ref<platform::ui::Text3D> text3D_;
    platform::Ref<platform::ui::Image> image_;
    platform::Ref<platform::Light> light_;
};

}  // namespace gyre
