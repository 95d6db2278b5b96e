/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle. A
 * press or drag is turned into a fraction along the track and goes through Value, which clamps,
 * updates the visuals and then raises the event if the number changed. Only anchors are written
 * here, so the parts take their new place when the canvas next lays them out.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"

namespace platform::ui {
namespace {
// The registered name SetValue leads to the silent setter, so a call by that name raises no
// onValueChanged.
const auto registered = ComponentType<Slider>("Slider").Method("SetValue", &Slider::SetValueWithoutNotify);
}

void Slider::Reflect(FieldVisitor& v) {
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("direction", direction);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
    v.Field("interactable", interactable);
    v.Field("onValueChanged", onValueChanged);
}

void Slider::Create() {
    RequireRect(*this);
    value = Clamped(value);
    UpdateVisuals();
}

// The fields are public and can be written directly; repeating this here makes the fill and handle
// follow such writes.
void Slider::Update() { UpdateVisuals(); }

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Value(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping: asking for 5 when the value already sits at a maximum of 1 raises
    // nothing.
    if (value != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works with swapped bounds: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // A reversed fill keeps its far edge and moves the near one: at n = 0.3 it spans 0.7 to 1.
        if (reversed) lo[axis] = 1 - n;
        else hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, while across it they stay stretched from
        // 0 to 1.
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    // The fill's parent is the track; without a fill, the slider's own rectangle.
    const RectTransform* track = fillRect && fillRect->object().parent() ? fillRect->object().parent()->Get<RectTransform>() : nullptr;
    if (!track) track = Get<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(event.position, local)) return;
    const UiRect r = track->rect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // With r.x = -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float n = std::clamp(((horizontal ? local.x - r.x : local.y - r.y)) / extent, 0.0f, 1.0f);
    if (reversed) n = 1 - n;
    Value(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent* event) {
    // Both flags must allow it: the slider's own, and the one its rectangle got from the canvas
    // layout.
    if (event && interactable && RequireRect(*this).interactable()) SetFromPointer(*event);
}

void Slider::OnDrag(const PointerEvent* event) {
    if (event && interactable && RequireRect(*this).interactable()) SetFromPointer(*event);
}

}  // namespace platform::ui
