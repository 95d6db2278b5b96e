/*
 * Drives rigid bodies through a real simulated scene and checks where they end up, how fast they
 * move and what raycasts hit. Each test builds its own objects through the shared scene fixture,
 * changes a body, then advances time with Frames or Seconds before reading results, since motion
 * shows only once steps have run. Raycasts serve as a second view, showing that the physics side
 * agrees with the transforms.
 */
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, ExplosionPushesNearBodiesHarderAndSparesThoseOutsideItsRadius) {
    platform::Rigidbody* bodies[3];
    const float distances[3] = {1, 4, 6};
    for (int i = 0; i < 3; ++i) {
        // On three sides so that none shields another.
        const Vec3 side = i == 0 ? Vec3{1, 0, 0} : i == 1 ? Vec3{0, 0, 1} : Vec3{-1, 0, 0};
        bodies[i] = &Ball("Body", side * distances[i], 0.25f).Add<platform::Rigidbody>();
        // Without gravity, the blast is the only thing that can change these velocities, so the
        // comparisons below measure it alone.
        bodies[i]->useGravity(false);
    }
    Frames(1);
    for (platform::Rigidbody* body : bodies) body->AddExplosionForce(800, {0, 0, 0}, 5, 1);
    Frames(3);
    const float near = glm::length(bodies[0]->velocity());
    const float middle = glm::length(bodies[1]->velocity());
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, 0);
    // At distance 6 the body lies beyond the radius of 5 and receives nothing, so an exact
    // comparison with zero holds.
    EXPECT_EQ(bodies[2]->velocity(), Vec3(0));
    // Away from the centre, and upwards because the blast is lowered by the upward modifier.
    EXPECT_GT(bodies[0]->velocity().x, 0);
    EXPECT_GT(bodies[0]->velocity().y, 0);
    EXPECT_GT(bodies[1]->velocity().z, 0);
    // Strength falls linearly: 1 - 1/5 against 1 - 4/5, for bodies of equal mass.
    EXPECT_NEAR(near / middle, 0.8f / 0.2f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndDynamicOnesMoveIt) {
    platform::SceneObject& lift = Box("Lift", {0, 0, 0}, {2, 0.2f, 2});
    auto& body = lift.Add<platform::Rigidbody>();
    body.isKinematic(true);
    Seconds(1);
    EXPECT_EQ(lift.transform().position(), Vec3(0));  // gravity does not touch it
    lift.transform().position({0, 3, 0});
    Frames(2);
    const auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // The box is 0.2 high and centred at 3, so its top face is at 3.1; a hit there shows the
    // collider moved along with the transform.
    EXPECT_NEAR(hit->point.y, 3.1f, 0.01f);
    body.isKinematic(false);
    Seconds(0.5f);
    // Once dynamic, the body drives the transform instead: it must drop more than one unit from 3
    // within half a second.
    EXPECT_LT(lift.transform().position().y, 2.0f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastShotThatDiscreteStepsLetThrough) {
    Box("Wall", {0, 0, 10}, {10, 10, 0.2f});
    struct Case {
        platform::CollisionDetectionMode mode;
        bool stopped;
    };
    // Both modes fire the same shot at the same wall, whose faces are at 9.9 and 10.1, between the
    // landings at 7 and 12. Discrete steps therefore never overlap it.
    for (const Case c : {Case{platform::CollisionDetectionMode::Discrete, false},
                         Case{platform::CollisionDetectionMode::Continuous, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        platform::SceneObject& shot = Ball("Shot", {0, 0, 2}, 0.05f);  // steps land at 7 and 12
        auto& body = shot.Add<platform::Rigidbody>();
        body.useGravity(false);
        body.collisionDetectionMode(c.mode);
        body.velocity({0, 0, 250});  // five units a step
        Seconds(0.2f);
        // A shot that got through is far past 10 by now, while a stopped one is still on the near
        // side.
        EXPECT_EQ(shot.transform().position().z < 10, c.stopped);
        world.Destroy(shot);
        Frames(1);
    }
}

TEST_F(RigidbodyTest, PieceBrokenLooseOntoDebrisFallsAndSleeps) {
    Ground();
    platform::SceneObject& building = world.CreateObject("Building");
    building.transform().position({0, 2, 0});
    platform::SceneObject& piece = Box("Piece", {0, 3, 0}, {1, 1, 1}, "Building");
    piece.transform().SetParent(&building.transform());
    auto& body = piece.Add<platform::Rigidbody>();
    body.isKinematic(true);
    Seconds(1);
    EXPECT_NEAR(piece.transform().position().y, 3, 1e-5f);
    EXPECT_FALSE(body.IsSleeping() && !body.isKinematic());

    body.isKinematic(false);
    piece.layer(Layer("Debris"));
    piece.transform().SetParent(nullptr);
    // At once: queries see it on its new layer in the same frame.
    EXPECT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, platform::Layers::Mask({"Debris"})).has_value());
    // The same ray with the old layer's mask must find nothing, which shows the piece left that
    // layer and was not merely added to the new one.
    EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, platform::Layers::Mask({"Building"})).has_value());
    Frames(10);
    EXPECT_LT(piece.transform().position().y, 2.9f);  // falling
    EXPECT_FALSE(body.IsSleeping());
    int frames = 0;
    // The cap of 600 frames turns a body that never settles into a failed expectation below
    // instead of an endless loop.
    while (!body.IsSleeping() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.05f);  // on the ground
}

}  // namespace
}  // namespace gyre::testing
