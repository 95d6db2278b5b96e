/*
 * Checks a component that draws a circle into the line renderer on its own object. The points
 * follow from a radius and a vertex count, and are laid out when the component is added, when a
 * property is set and when it is enabled. The tests read the renderer's points back without
 * running a frame, so a redraw put off to a later frame would fail them.
 */
#include "effects/FXLineRendererCircle.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class FXLineRendererCircleTest : public TestWorld {
protected:
    FXLineRendererCircleTest()
        : line(world.CreateObject("Ring").Add<platform::LineRenderer>()), circle(line.object().Add<FXLineRendererCircle>()) {}

    // Must stay declared before circle: members are built in this order, and circle is added to
    // the object of line.
    platform::LineRenderer& line;
    FXLineRendererCircle& circle;
};

TEST_F(FXLineRendererCircleTest, FortyPointsOfRadiusTwoRunRoundTheLocalPlaneAndClose) {
    EXPECT_TRUE(line.loop);
    EXPECT_FALSE(line.useWorldSpace);
    EXPECT_FLOAT_EQ(line.widthMultiplier, 0.2f);
    ASSERT_EQ(line.positionCount(), 40);
    struct Case {
        int index;
        Vec3 point;
    };
    // Point i lies at i/40 of a turn from +x towards +z, so 10, 20 and 30 are the quarter, half
    // and three-quarter marks.
    for (const Case c : {Case{0, {2, 0, 0}}, Case{10, {0, 0, 2}}, Case{20, {-2, 0, 0}}, Case{30, {0, 0, -2}}}) {
        EXPECT_NEAR(glm::distance(line.GetPosition(c.index), c.point), 0, 1e-4f) << c.index;
    }
    for (int i = 0; i < 40; ++i) {
        EXPECT_NEAR(glm::length(line.GetPosition(i)), 2, 1e-5f);
        EXPECT_EQ(line.GetPosition(i).y, 0);
    }
    // Closed: the last point is one step short of the first.
    EXPECT_NEAR(glm::distance(line.GetPosition(39), line.GetPosition(0)), 2 * 2 * std::sin(platform::kPi / 40), 1e-4f);
}

TEST_F(FXLineRendererCircleTest, EachPropertyRedrawsAtOnce) {
    circle.Radius(3);
    EXPECT_EQ(line.positionCount(), 40);
    EXPECT_NEAR(glm::distance(line.GetPosition(10), Vec3(0, 0, 3)), 0, 1e-4f);
    // The radius of 3 stays. With four points, index 1 is now the quarter turn that index 10 was
    // before.
    circle.VertexCount(4);
    ASSERT_EQ(line.positionCount(), 4);
    EXPECT_NEAR(glm::distance(line.GetPosition(1), Vec3(0, 0, 3)), 0, 1e-4f);
    circle.LineWitdh(0.5f);
    EXPECT_FLOAT_EQ(line.widthMultiplier, 0.5f);
    circle.VertexCount(0);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(FXLineRendererCircleTest, EnablingRedrawsFromTheFields) {
    circle.enabled(false);
    // Writing the field, unlike calling Radius, draws nothing. Enabling has to pick it up and also
    // restore the loop flag spoiled below.
    circle.radius = 1;
    line.loop = false;
    circle.enabled(true);
    EXPECT_TRUE(line.loop);
    EXPECT_NEAR(glm::distance(line.GetPosition(20), Vec3(-1, 0, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace gyre::testing
