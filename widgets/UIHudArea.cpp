/*
 * Maps a kind to its template, then shows the value on a pooled item at the matching canvas point.
 * Each pooled item remembers the index of the entry it was made from, so prefabInfos must keep its
 * order while items exist.
 */
#include "widgets/UIHudArea.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameCanvasPoint.h"
#include "screens/UiInstance.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHudArea>("UIHudArea");
}

void UIHudArea::Reflect(platform::FieldVisitor& v) { v.Field("prefabInfos", prefabInfos); }

void UIHudArea::Add(int value, platform::Vec2 worldPos, Type type) {
    const platform::Vec2 at = GameCanvasPoint(*this, {worldPos.x, worldPos.y, 0});
    for (std::size_t i = 0; i < prefabInfos.size(); ++i) {
        // The first entry of the kind decides; later entries of the same kind are not tried, even
        // if its template is empty.
        if (prefabInfos[i].type != type) continue;
        if (prefabInfos[i].prefab.empty()) return;
        UIHudItem* item = TakeItem(i);
        if (!item) return;
        item->Point(value);
        if (auto* rect = item->Get<platform::ui::RectTransform>()) rect->anchoredPosition = at;
        item->In();
        return;
    }
}

UIHudItem* UIHudArea::TakeItem(std::size_t info) {
    for (Pooled& kept : items_) {
        UIHudItem* item = kept.item.get();
        // An item is free when its steps have ended and it is inactive, and it is matched by entry
        // so that one template's item never stands in for another's.
        if (item && kept.info == info && !item->Playing() && !item->object().activeSelf()) {
            item->object().SetActive(true);
            return item;
        }
    }
    std::erase_if(items_, [](const Pooled& kept) { return !kept.item; });
    UIHudItem* made = InstantiateUi<UIHudItem>(world(), prefabInfos[info].prefab, transform(), "UIHudArea", "UIHudItem");
    if (made) items_.push_back(Pooled{info, platform::Ref<UIHudItem>(made)});
    return made;
}

}  // namespace gyre
