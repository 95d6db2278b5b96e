/*
 * Checks which coordinates a position tween writes and what they are measured from. A UI rectangle
 * is moved through its anchored position and other objects through their local position, while an
 * axis that is switched off keeps its value. Relative values add to the position held at the
 * start.
 */
#include "tween/TweenPosition.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/ui/RectTransform.h"

namespace gyre::testing {
namespace {

class TweenPositionTest : public TestWorld {};

// On a UI rectangle the member drives the anchored position; with `y` off only x moves, and
// the object's z is never touched.
TEST_F(TweenPositionTest, OnAUiRectangleWithYOffOnlyXMoves) {
    platform::SceneObject& o = world.CreateObject("Panel");
    auto& rect = o.Add<platform::ui::RectTransform>();
    rect.anchoredPosition = {5, 7};
    o.transform().localPosition({1, 2, 3});
    auto& tween = o.Add<TweenPosition>();
    tween.y = false;
    tween.valueIn = {100, 200, 300};
    tween.valueOut = {-100, -200, -300};
    Frames(1);
    // The first frame applies the out state, so x has already left its authored 5.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -100);
    tween.In();
    Seconds(0.5f);
    // Just a range, because the ease is left at its default.
    EXPECT_GT(rect.anchoredPosition.x, -100);
    EXPECT_LT(rect.anchoredPosition.x, 100);
    Seconds(0.6f);
    // The 7 is the authored y; the 200 in valueIn is ignored.
    EXPECT_EQ(rect.anchoredPosition, (platform::Vec2{100, 7}));
    EXPECT_FLOAT_EQ(o.transform().localPosition().z, 3);
}

TEST_F(TweenPositionTest, RelativeValuesAreOffsetsFromTheFirstPosition) {
    platform::SceneObject& o = world.CreateObject("Marker");
    o.transform().localPosition({1, 2, 3});
    auto& tween = o.Add<TweenPosition>();
    tween.relative = true;
    tween.z = false;
    tween.valueIn = {10, 10, 10};
    tween.valueOut = {0, 0, 0};
    Frames(1);
    EXPECT_EQ(tween.OriginPos(), (platform::Vec3{1, 2, 3}));
    tween.In();
    Seconds(1.1f);
    EXPECT_EQ(o.transform().localPosition(), (platform::Vec3{11, 12, 3}));
    // The out offset is 0 from the stored origin, so the object returns to {1, 2, 3}. Measured
    // from the current position it would stay at {11, 12, 3}.
    tween.Out();
    Seconds(1.1f);
    EXPECT_EQ(o.transform().localPosition(), (platform::Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace gyre::testing
