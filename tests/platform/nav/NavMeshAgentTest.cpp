/*
 * Walks an agent across the ground and wall that NavScene sets up and checks its route, its
 * arrival event and its response to a refused destination or a changed position. The tests build
 * the scene first, then set a destination, then run frames and read the result from the object's
 * transform.
 */
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "NavTestScene.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

using NavMeshAgentTest = NavScene;

TEST_F(NavMeshAgentTest, WalksAroundTheWallToItsDestinationAndSaysSoOnce) {
    GroundWithWall();
    platform::SceneObject& walker = world.CreateObject("Walker");
    walker.transform().position({-5, 0, 0});
    auto& agent = walker.Add<platform::NavMeshAgent>();
    agent.speed(4);
    int arrivals = 0;
    agent.onArrived.AddListener([&arrivals] { ++arrivals; });
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    float walked = 0;
    bool crossedTheWall = false;
    Vec3 last = walker.transform().position();
    // The cap of 1200 frames makes an agent that never arrives fail below and not hang the test.
    for (int frame = 0; frame < 20 * 60 && !agent.HasArrived(); ++frame) {
        Frames(1);
        const Vec3 now = walker.transform().position();
        walked += glm::length(now - last);
        // A change of sign in x means the plane x = 0 was crossed, and the wall fills that plane
        // for z from -6 to 6.
        if ((last.x < 0) != (now.x < 0) && std::abs(now.z) < 6) crossedTheWall = true;
        last = now;
    }
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_FALSE(crossedTheWall);
    // The straight line is 10 long, while going by the wall's end at z = 6 takes about 2 * 7.8 =
    // 15.6.
    EXPECT_GT(walked, 14.0f);  // around the wall's end, not straight through it
    EXPECT_NEAR(walker.transform().position().x, 5, 0.2f);
    EXPECT_NEAR(walker.transform().position().y, 0, 0.15f);
    EXPECT_GT(walker.transform().forward().x, 0.3f);  // facing the way it came in
    // Runs on past the arrival, because an event raised again on later frames would not show up
    // before the loop ends.
    Seconds(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(walker.transform().position().x, 5, 0.2f);  // and stays
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndAMovedAgentStartsFromWhereItWasPut) {
    GroundWithWall();
    platform::SceneObject& walker = world.CreateObject("Walker");
    walker.transform().position({-5, 0, -8});
    auto& agent = walker.Add<platform::NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    Frames(2);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Put elsewhere by game code (as a spawner does): it walks on from there.
    walker.transform().position({5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    Seconds(0.2f);
    // An agent that went on from its own earlier position would have pulled the object back
    // towards x = -5.
    EXPECT_GT(walker.transform().position().x, 5);
    Seconds(3);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(walker.transform().position().x, 8, 0.2f);
}

}  // namespace
}  // namespace gyre::testing
