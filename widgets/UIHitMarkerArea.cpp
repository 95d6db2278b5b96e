/*
 * Limits how often markers appear and recycles them from a pool. Update counts the time since the
 * last accepted hit, Add spends it, and TakeMarker supplies an active marker that Add places
 * before starting its animation.
 */
#include "widgets/UIHitMarkerArea.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameCanvasPoint.h"
#include "screens/UiInstance.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHitMarkerArea>("UIHitMarkerArea");
}

void UIHitMarkerArea::Reflect(platform::FieldVisitor& v) {
    v.Field("hitHintPrefab", hitHintPrefab);
    v.Field("minInterval", minInterval);
}

void UIHitMarkerArea::Update() {
    // Counting stops once the interval is reached. With 0.1 and frames of 0.016 s, the seventh
    // frame (0.112) opens the gate.
    if (intervalTimer < minInterval) intervalTimer += world().time().deltaTime();
}

void UIHitMarkerArea::Add(platform::Vec3 worldPos) {
    if (intervalTimer < minInterval) return;
    // Spent before a marker is obtained, so a failed creation also waits out the interval.
    intervalTimer = 0;
    const platform::Vec2 at = GameCanvasPoint(*this, worldPos);
    UIHitMarker* marker = TakeMarker();
    if (!marker) return;
    if (auto* rect = marker->Get<platform::ui::RectTransform>()) rect->anchoredPosition = at;
    marker->In();
}

// A marker whose fade ended and put it away is used again; one its template destroys is forgotten.
UIHitMarker* UIHitMarkerArea::TakeMarker() {
    for (platform::Ref<UIHitMarker>& kept : markers_) {
        UIHitMarker* marker = kept.get();
        if (marker && !marker->object().activeSelf()) {
            marker->object().SetActive(true);
            return marker;
        }
    }
    // Reached when no marker is free; dropping dead handles here keeps the list from growing with
    // them.
    std::erase_if(markers_, [](const platform::Ref<UIHitMarker>& kept) { return !kept; });
    UIHitMarker* made = InstantiateUi<UIHitMarker>(world(), hitHintPrefab, transform(), "UIHitMarkerArea", "UIHitMarker");
    if (made) markers_.emplace_back(made);
    return made;
}

}  // namespace gyre
