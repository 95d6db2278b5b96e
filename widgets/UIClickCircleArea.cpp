/*
 * Turns a press into two independent answers: a ring moved to the press point and replayed, and a
 * haptic. The press arrives in screen coordinates and is converted into this area's rectangle
 * before it becomes the ring's anchored position.
 */
#include "widgets/UIClickCircleArea.h"

#include "core/HapticCenter.h"
#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIClickCircleArea>("UIClickCircleArea");
}

void UIClickCircleArea::Reflect(platform::FieldVisitor& v) {
    v.Field("clickCircle", clickCircle);
    v.Field("hapticType", hapticType);
}

void UIClickCircleArea::Start() { rect_ = Get<platform::ui::RectTransform>(); }

// The ring goes to the finger, in the area's own rectangle, wherever the press lands on the area.
void UIClickCircleArea::OnPointerDown(const platform::ui::PointerEvent* event) {
    UIClickCircle* ring = clickCircle.get();
    // Falls back to a lookup for a press that comes before Start has filled rect_.
    platform::ui::RectTransform* area = rect_ ? rect_.get() : Get<platform::ui::RectTransform>();
    if (ring && area && event) {
        platform::Vec2 local{0, 0};
        // If the conversion fails, the ring keeps its last place but still plays.
        if (area->ScreenPointToLocalPoint(event->position, local)) {
            if (auto* ringRect = ring->Get<platform::ui::RectTransform>()) ringRect->anchoredPosition = local;
        }
        ring->Show();
    }
    if (hapticType != platform::HapticType::None) {
        if (HapticCenter* haptics = HapticCenter::Instance()) haptics->Trigger(hapticType);
    }
}

}  // namespace gyre
