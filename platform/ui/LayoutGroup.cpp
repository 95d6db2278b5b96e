/*
 * Measures and places child rectangles for rows and columns with the same code: axis() is the Vec2
 * index of the main direction, and the other index is the cross direction. PreferredSize only
 * measures, while Arrange writes the children's anchors, sizes and positions. Both size controlled
 * children through PreferredSizeOf, which goes down into nested layouts. It finds them through the
 * pointer that an active layout sets on its RectTransform.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {
namespace {
const auto horizontal = ComponentType<HorizontalLayoutGroup>("HorizontalLayoutGroup").Method("Rebuild", &LayoutGroup::Rebuild);
const auto vertical = ComponentType<VerticalLayoutGroup>("VerticalLayoutGroup").Method("Rebuild", &LayoutGroup::Rebuild);

// The children a layout places, in order (an inactive child takes no room).
template <class F>
void ForEachChild(const RectTransform& self, bool reverse, F&& each) {
    const auto& children = self.transform().children();
    const std::size_t n = children.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Transform* child = children[reverse ? n - 1 - k : k];
        if (!child->object().activeInHierarchy()) continue;
        // Children without a RectTransform are passed over too, so they add neither size nor
        // spacing.
        if (RectTransform* rect = child->object().Get<RectTransform>()) each(*rect);
    }
}
}  // namespace

Vec2 PreferredSizeOf(const RectTransform& rect) {
    // The layout is asked before the graphic, so a panel with a background image is measured by
    // its children and not by its picture.
    if (const LayoutGroup* layout = rect.layoutGroup()) return layout->PreferredSize(rect);
    if (const Graphic* graphic = rect.graphic()) return graphic->PreferredSize(rect);
    return rect.size();
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("reverseArrangement", reverseArrangement);
}

void LayoutGroup::Create() { RequireRect(*this); }

void LayoutGroup::Rebuild() {
    const RectTransform& self = RequireRect(*this);
    // Uses the canvas the rectangle already knows, else searches the parents; without one, nothing
    // is laid out.
    if (Canvas* canvas = self.canvas() ? self.canvas() : GetInParent<Canvas>()) canvas->ForceLayout();
}
void LayoutGroup::OnActivate() { RequireRect(*this).layoutGroup_ = this; }
void LayoutGroup::OnDeactivate() {
    // Clears the link only if it still points here, so another layout that has registered since
    // stays in place.
    if (RectTransform* rect = Get<RectTransform>(); rect && rect->layoutGroup_ == this) rect->layoutGroup_ = nullptr;
}

Vec2 LayoutGroup::PreferredSize(const RectTransform& self) const {
    const int main = axis(), cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    float along = 0, across = 0;
    int count = 0;
    ForEachChild(self, false, [&](RectTransform& child) {
        // The layout anchors its children at a point, so their size is their size delta.
        const Vec2 size = control[0] || control[1] ? PreferredSizeOf(child) : child.sizeDelta;
        const Vec2 used{control[0] ? size.x : child.sizeDelta.x, control[1] ? size.y : child.sizeDelta.y};
        along += used[main];
        across = std::max(across, used[cross]);
        ++count;
    });
    // There is one gap fewer than there are children: a row of 50 and 70 with spacing 10 is 130
    // long, and padding of 5 on both sides makes it 140. An empty layout measures just its
    // padding.
    if (count > 1) along += spacing * static_cast<float>(count - 1);
    Vec2 out;
    out[main] = along;
    out[cross] = across;
    return out + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void LayoutGroup::Arrange(RectTransform& self) {
    const int main = axis(), cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const Vec2 inner{self.size().x - padding.left - padding.right, self.size().y - padding.top - padding.bottom};

    // Sizes first: preferred where controlled, then the free space shared out where expanded.
    float total = 0;
    int count = 0;
    ForEachChild(self, reverseArrangement, [&](RectTransform& child) {
        Vec2 size = child.sizeDelta;
        if (control[0] || control[1]) {
            const Vec2 preferred = PreferredSizeOf(child);
            if (control[0]) size.x = preferred.x;
            if (control[1]) size.y = preferred.y;
        }
        // Across the axis each child can take the whole inner size at once; along it, the sharing
        // must wait until the total is known.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        // With both anchors on the top left corner, sizeDelta is the full size and positions count
        // from that corner.
        child.anchorMin = child.anchorMax = Vec2{0, 1};
        child.sizeDelta = size;
        total += size[main];
        ++count;
    });
    // Leaves before the gap count goes negative and before the division by count.
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    float extra = inner[main] - total;
    // Expansion works only on a controlled axis. Two children of 100 with spacing 20 in 300 leave
    // 80, so each grows by 40.
    if (control[main] && expand[main] && extra > 0) {
        const float share = extra / static_cast<float>(count);
        ForEachChild(self, reverseArrangement, [&](RectTransform& child) { child.sizeDelta[main] += share; });
        // The space is used up, so the alignment below must not shift the children as well.
        extra = 0;
    }

    // Alignment: column 0/1/2 is left/centre/right, row 0/1/2 is top/middle/bottom.
    const float align[2] = {static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f,
                            static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f};
    // When the children don't fit, they start at the leading edge and run past the far one,
    // whatever the alignment.
    float pos = std::max(0.0f, extra) * align[main];
    ForEachChild(self, reverseArrangement, [&](RectTransform& child) {
        const Vec2 size = child.sizeDelta;
        // Negative for a child larger than the inner area; centred, it then sticks out equally on
        // both sides.
        const float slack = inner[cross] - size[cross];
        // Offsets from the top left corner of the inner area, x right and y down.
        Vec2 offset;
        offset[main] = pos;
        offset[cross] = slack * align[cross];
        const float x = padding.left + offset.x + child.pivot.x * size.x;
        // The pivot counts from the bottom but the offset from the top, hence 1 - pivot.y. With
        // top padding 10, height 40 and pivot 0.5 this gives 30, stored as -30 because y runs
        // upwards.
        const float y = padding.top + offset.y + (1 - child.pivot.y) * size.y;
        child.anchoredPosition = {x, -y};
        pos += size[main] + spacing;
    });
}

}  // namespace platform::ui
