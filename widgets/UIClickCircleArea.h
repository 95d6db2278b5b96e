#pragma once
// The surface that answers each press with the touch ring at the finger and a haptic tap. Other
// handlers of the press (the firing surface) may share its object: every one of them is told.
#include "platform/haptics/HapticType.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "widgets/HapticTypeNames.h"
#include "widgets/UIClickCircle.h"

namespace gyre {

class UIClickCircleArea : public platform::Component, public platform::ui::PointerDownHandler {
public:
    platform::Ref<UIClickCircle> clickCircle;
    platform::HapticType hapticType = platform::HapticType::LightImpact;

    void OnPointerDown(const platform::ui::PointerEvent* event) override;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    platform::Ref<platform::ui::RectTransform> rect_;
};

}  // namespace gyre
