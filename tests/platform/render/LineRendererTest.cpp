/*
 * Checks that a line's stored points come back unchanged in world space and go through the
 * object's transform once useWorldSpace is off.
 */
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/math/Near.h"
#include "platform/math/Rotation.h"

namespace platform {
namespace {

class LineRendererTest : public gyre::testing::TestWorld {};

TEST_F(LineRendererTest, PointsFollowTheObjectOnlyInLocalSpace) {
    SceneObject& o = world.CreateObject("Ring");
    o.transform().position({10, 0, 0});
    o.transform().rotation(Euler(0, 90, 0));
    auto& line = o.Add<LineRenderer>();
    line.positionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {0, 0, 2});
    line.SetPosition(5, {9, 9, 9});  // past the end: ignored
    EXPECT_TRUE(Near(line.WorldPoint(1), {0, 0, 2}));
    line.useWorldSpace = false;
    EXPECT_TRUE(Near(line.WorldPoint(0), {10, 0, 0}));
    // Local (0, 0, 2) turned 90 degrees about y becomes (2, 0, 0), and the object's x of 10 brings
    // it to 12.
    EXPECT_TRUE(Near(line.WorldPoint(1), {12, 0, 0}, 1e-5f)) << "forward turned to +x";
    EXPECT_TRUE(Near(line.GetPosition(7), {0, 0, 0}));
    EXPECT_EQ(line.positionCount(), 2);
}

}  // namespace
}  // namespace platform
