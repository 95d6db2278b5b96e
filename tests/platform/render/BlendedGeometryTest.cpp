/*
 * Feeds lines, particles and UI draw lists to the BlendedGeometry builders and checks the triangle
 * vertices that come back, then how PackColor lays out its bytes. The builders append to the
 * fixture's list, so a test clears it before counting afresh. Each line segment or particle takes
 * six vertices, two triangles.
 */
#include "platform/render/BlendedGeometry.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UiOverlay.h"

namespace platform {
namespace {

class BlendedGeometryTest : public gyre::testing::TestWorld {
protected:
    static Vec3 At(const BlendedVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
    std::vector<BlendedVertex> out;
};

TEST_F(BlendedGeometryTest, LinesMakeABandOfTheirWidthFacingTheEye) {
    auto& line = world.CreateObject("Square").Add<LineRenderer>();
    line.positions = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    line.widthMultiplier = 0.5f;
    BlendedGeometry::Line(line, {2, 10, 2}, out);
    EXPECT_EQ(out.size(), 3u * 6) << "open: one segment fewer than points";
    // Across the first point: the width, square to the segment and to the line of sight.
    const Vec3 across = At(out[5]) - At(out[0]);
    EXPECT_NEAR(glm::length(across), 0.5f, 1e-4f);
    EXPECT_NEAR(glm::dot(across, Vec3{1, 0, 0}), 0, 1e-4f);
    // The first point is the origin, so the line of sight from it is the eye's own position.
    EXPECT_NEAR(glm::dot(across, Vec3{2, 10, 2}), 0, 1e-4f);
    out.clear();
    line.loop = true;
    BlendedGeometry::Line(line, {2, 10, 2}, out);
    EXPECT_EQ(out.size(), 4u * 6) << "a loop closes back to its first point";
    // This vertex lies at the closing segment's far end, half the width (0.25) from the origin.
    EXPECT_NEAR(At(out[out.size() - 5]).x, 0, 0.3f);
    EXPECT_NEAR(At(out[out.size() - 5]).z, 0, 0.3f);
}

TEST_F(BlendedGeometryTest, ParticlesAreQuadsOfTheirSizeAcrossTheView) {
    auto& ps = world.CreateObject("Puff").Add<ParticleSystem>();
    ps.startSize = {2, 2};
    ps.startSpeed = {0, 0};
    ps.Emit(3);
    BlendedGeometry::Particles(ps, {1, 0, 0}, {0, 1, 0}, out);
    ASSERT_EQ(out.size(), 3u * 6);
    EXPECT_NEAR(At(out[1]).x - At(out[0]).x, 2, 1e-4f);
    EXPECT_NEAR(At(out[2]).y - At(out[1]).y, 2, 1e-4f);
}

TEST_F(BlendedGeometryTest, WorldUiFollowsItsModelAndSkipsBrokenCommands) {
    UiFrame frame;
    UiDrawList& list = frame.NewWorldList(glm::translate(Mat4(1.0f), Vec3{0, 5, 0}));
    list.vertices = {{{0, 0}, {0, 0}, 0xff0000ffu}, {{1, 0}, {1, 0}, 0xff0000ffu}, {{1, 1}, {1, 1}, 0xff0000ffu}};
    list.indices = {0, 1, 2, 0, 1, 7};
    BlendedGeometry::WorldUi(frame.world(0), {nullptr, 0, 3, {}}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(At(out[2]).y, 6);
    EXPECT_EQ(out[0].rgba, 0xff0000ffu);
    // Indices 3 to 5 name vertex 7 where there are three; the command after it would run to index
    // 33 in a list of six.
    BlendedGeometry::WorldUi(frame.world(0), {nullptr, 3, 3, {}}, out);
    BlendedGeometry::WorldUi(frame.world(0), {nullptr, 3, 30, {}}, out);
    EXPECT_EQ(out.size(), 3u) << "a vertex or index past the end leaves the command out";
}

TEST(PackColorTest, ChannelsGoLowestFirstAndClamp) {
    EXPECT_EQ(PackColor({1, 0, 0, 1}), 0xff0000ffu);
    // 0.5 rounds up to 0x80, 2 clamps to 0xff and -1 to 0, with alpha in the top byte.
    EXPECT_EQ(PackColor({0, 0.5f, 2, -1}), 0x00ff8000u);
}

}  // namespace
}  // namespace platform
