/*
 * Checks that one layout pass fits a row to its children while one of those children, a label, is
 * itself being fitted to its text.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/LayoutGroup.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

class ContentSizeFitterTest : public UiTestWorld {};

TEST_F(ContentSizeFitterTest, SizeFittingWrapsARowAroundItsChildrenAndALabelAroundItsText) {
    RectTransform& row = Rect("Row", {0, 0}, {10, 10});
    auto& layout = row.object().Add<HorizontalLayoutGroup>();
    layout.padding = {4, 4, 2, 2};
    layout.spacing = 6;
    auto& fit = row.object().Add<ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = FitMode::PreferredSize;
    Rect("A", {0, 0}, {50, 30}, &row.object());
    RectTransform& label = Rect("Label", {0, 0}, {10, 10}, &row.object());
    Text& text = label.object().Add<Text>();
    text.text = "fit me";
    text.fontSize = 30;
    // Without wrapping the preferred width is that of the whole line, whatever the label's
    // starting width of 10.
    text.wrap = false;
    label.object().Add<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
    canvas->ForceLayout();
    const float textWidth = TextLayout::Measure("fit me", 30).x;
    EXPECT_NEAR(label.size().x, textWidth, 1e-3f);
    EXPECT_NEAR(row.size().x, 4 + 50 + 6 + textWidth + 4, 1e-3f);
    // Only the label's width is fitted, so its height stays 10 and A, at 30, sets the row's
    // height.
    EXPECT_NEAR(row.size().y, 2 + 30 + 2, 1e-3f);
}


}  // namespace
}  // namespace gyre::testing
