/*
 * Builds navigation meshes from slabs in a test world and checks which points are found on them,
 * what an unwalkable scene gives, and how the mesh follows its sources. One test calls Build
 * itself; the others query without it, so the mesh has to be current whenever it is asked. Drawing
 * is checked by collecting the lines in a local DebugDraw.
 */
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "platform/physics/DebugDraw.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

using NavMeshTest = NavScene;

TEST_F(NavMeshTest, NearestPointIsOnTheGroundWithinReachOrNone) {
    GroundWithWall();
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        bool found;
    };
    // The wall's top is at y = 2, so the ground below it is out of reach at a distance of 1. The
    // ground ends at x = 10 and the mesh a little further in, so the point at 10.2 needs a reach
    // of more than 0.2.
    const Case cases[] = {
        {"on the ground", {3, 0, 3}, 1, true},
        {"a little above it", {-4, 0.6f, 2}, 1, true},
        {"far off the mesh", {100, 0, 100}, 1, false},
        {"high above it", {3, 5, 3}, 1, false},
        {"on top of the wall, which is no ground", {0, 2, 0}, 1, false},
        {"beyond the edge but within reach", {10.2f, 0, 0}, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nearest = navMesh().SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(nearest.has_value(), c.found);
        if (!nearest) continue;
        EXPECT_NEAR(nearest->y, 0, 0.15f);
        EXPECT_LE(glm::length(*nearest - c.point), c.maxDistance);
    }
}

TEST_F(NavMeshTest, NothingWalkableMeansNoMesh) {
    // The source exists but is marked as not walkable, so Build has input and still reports that
    // there is no mesh.
    Slab("Wall", {0, 1, 0}, {1, 2, 12}, false);
    EXPECT_FALSE(navMesh().Build());
    EXPECT_FALSE(navMesh().SamplePosition({0, 0, 0}, 10).has_value());
}

TEST_F(NavMeshTest, RebuildsWhenItsSourcesChangeAndDrawsItsEdges) {
    platform::SceneObject& ground = Slab("Ground", {0, -0.5f, 0}, {20, 1, 20}, true);
    EXPECT_TRUE(navMesh().SamplePosition({0, 0, 0}, 1).has_value());
    world.Destroy(ground);
    Frames(1);
    EXPECT_FALSE(navMesh().SamplePosition({0, 0, 0}, 1).has_value());
    Slab("Island", {30, -0.5f, 0}, {6, 1, 6}, true);
    // No frame and no Build come between adding the slab and this query, so the added source alone
    // must lead to a new mesh.
    EXPECT_TRUE(navMesh().SamplePosition({30, 0, 0}, 1).has_value());
    struct Lines : platform::DebugDraw {
        // Both start beyond the scene's coordinates, so the first line replaces them.
        float minX = 1e9f, maxX = -1e9f;
        int count = 0;
        void Line(Vec3 a, Vec3 b, platform::Color) override {
            ++count;
            minX = std::min({minX, a.x, b.x});
            maxX = std::max({maxX, a.x, b.x});
        }
    } lines;
    navMesh().DrawMesh(lines);
    EXPECT_GE(lines.count, 4);
    // The island spans x from 27 to 33. An edge left over from the destroyed ground would lie
    // between -10 and 10 and fail here.
    EXPECT_GT(lines.minX, 26.9f);  // the island, shrunk by the agent radius
    EXPECT_LT(lines.maxX, 33.1f);
}

}  // namespace
}  // namespace gyre::testing
