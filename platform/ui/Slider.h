#pragma once
// A value between a minimum and a maximum drawn as a fill (and an optional handle); pressing
// or dragging inside it sets the value where the pointer is.
#include "platform/content/Event.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public PointerDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    bool interactable = true;
    Event onValueChanged;

    float Value() const { return value; }
    // Clamps, moves the fill and raises onValueChanged when the value changed.
    void Value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Reflect(FieldVisitor& v) override;
    void OnPointerDown(const PointerEvent* event) override;
    void OnDrag(const PointerEvent* event) override;

protected:
    void Create() override;
    void Update() override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::SliderDirection> {
    using D = platform::ui::SliderDirection;
    static constexpr std::array<EnumEntry, 4> entries{{{"LeftToRight", int(D::LeftToRight)},
                                                       {"RightToLeft", int(D::RightToLeft)},
                                                       {"BottomToTop", int(D::BottomToTop)},
                                                       {"TopToBottom", int(D::TopToBottom)}}};
};
