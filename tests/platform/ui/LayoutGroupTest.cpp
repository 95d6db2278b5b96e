/*
 * Checks where row and column layout groups put their children and what size they ask for. Each
 * test builds a parent with fixed-size children, forces a layout and compares top left corners
 * through TopLeft and Near. Settings are then changed on the same group and the layout forced
 * again, so positions must be worked out anew from whatever the last pass left.
 */
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using platform::Vec4;
using namespace platform::ui;

::testing::AssertionResult Near(Vec2 got, Vec2 want) {
    // Distance with a tolerance, since positions pass through float conversions. A failure reports
    // both points.
    if (glm::distance(got, want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y << ")";
}

class LayoutGroupTest : public UiTestWorld {
protected:
    // Left and top of a child, in its parent's coordinates measured from the parent's top left.
    static Vec2 TopLeft(const RectTransform& parent, const RectTransform& child) {
        // Goes through canvas coordinates, so the child's pivot and anchors do not affect the
        // answer. Local y points up, which makes rect().y + height the top edge; the next line
        // flips y to count downwards from the parent's top.
        const Vec2 corner = parent.CanvasToLocal(child.LocalToCanvas({child.rect().x, child.rect().y + child.rect().height}));
        return {corner.x - parent.rect().x, parent.rect().y + parent.rect().height - corner.y};
    }
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenWithPaddingAndSpacing) {
    RectTransform& row = Rect("Row", {0, 0}, {600, 100});
    auto& layout = row.object().Add<HorizontalLayoutGroup>();
    layout.padding = {10, 20, 5, 15};
    layout.spacing = 8;
    // The odd starting position must have no effect, because the group sets it.
    RectTransform& a = Rect("A", {123, 456}, {50, 30}, &row.object());
    RectTransform& b = Rect("B", {0, 0}, {70, 40}, &row.object());
    RectTransform& hidden = Rect("Hidden", {0, 0}, {999, 10}, &row.object());
    RectTransform& c = Rect("C", {0, 0}, {20, 80}, &row.object());
    c.pivot = {0, 0};  // the pivot does not move the child
    // An inactive child takes neither width nor spacing. Counted in, its 999 would show in both
    // the positions and the preferred size.
    hidden.object().SetActive(false);

    struct Case {
        TextAlignment alignment;
        float aX, bX, cX;  // from the row's left
        float aY, bY, cY;  // from the row's top
    };
    // Inner area: 570 × 80 starting at (10, 5); the children take 50 + 8 + 70 + 8 + 20 = 156.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 10, 68, 146, 5, 5, 5},
        {TextAlignment::MiddleCenter, 10 + 207, 68 + 207, 146 + 207, 5 + 25, 5 + 20, 5},
        {TextAlignment::LowerRight, 10 + 414, 68 + 414, 146 + 414, 5 + 50, 5 + 40, 5},
    };
    for (const Case& k : cases) {
        // Alignment shares out the free space: across, 570 - 156 = 414 gives offsets of 0, 207 or
        // 414. Down, each child has its own: A has 80 - 30 = 50, B has 40, and C fills the height,
        // so its top stays at 5.
        layout.childAlignment = k.alignment;
        canvas->ForceLayout();
        EXPECT_TRUE(Near(TopLeft(row, a), Vec2{k.aX, k.aY}));
        EXPECT_TRUE(Near(TopLeft(row, b), Vec2{k.bX, k.bY}));
        EXPECT_TRUE(Near(TopLeft(row, c), Vec2{k.cX, k.cY}));
    }
    // The preferred size comes from the children and the padding, 186 × 100, not from the row's
    // present width of 600.
    EXPECT_EQ(layout.PreferredSize(row), (Vec2{10 + 156 + 20, 5 + 80 + 15}));
}

TEST_F(LayoutGroupTest, AColumnStacksFromTheTopAndCanControlAndExpandSizes) {
    RectTransform& column = Rect("Column", {0, 0}, {300, 400});
    auto& layout = column.object().Add<VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    RectTransform& a = Rect("A", {0, 0}, {50, 30}, &column.object());
    RectTransform& b = Rect("B", {0, 0}, {70, 40}, &column.object());
    canvas->ForceLayout();
    EXPECT_TRUE(Near(TopLeft(column, a), Vec2{0, 0}));
    EXPECT_TRUE(Near(TopLeft(column, b), Vec2{0, 40}));
    // Only the width is controlled, so the height keeps its own 30.
    EXPECT_TRUE(Near(a.size(), Vec2{300, 30}));  // controlled across and expanded to the column's width
    // Reversal changes the placing order, not the children: B comes first, and A follows at 40 +
    // 10 = 50.
    layout.reverseArrangement = true;
    canvas->ForceLayout();
    EXPECT_TRUE(Near(TopLeft(column, b), Vec2{0, 0}));
    EXPECT_TRUE(Near(TopLeft(column, a), Vec2{0, 50}));
}

}  // namespace
}  // namespace gyre::testing
