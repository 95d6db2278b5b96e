/*
 * Checks that a light is destroyed once the rigid body beside it stops being kinematic, and that a
 * light without a body is left alone. The fixture and the tests hold the light through a Ref,
 * which turns false when the object goes, so they can ask about it afterwards.
 */
#include "combat/destructibles/BreakableLight.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace gyre::testing {
namespace {

class BreakableLightTest : public TestWorld {
protected:
    BreakableLightTest() {
        world.Service<platform::PhysicsWorld>();
        platform::SceneObject& o = world.CreateObject("Light");
        o.Add<platform::BoxCollider>();
        body = &o.Add<platform::Rigidbody>();
        body->isKinematic(true);
        o.Add<BreakableLight>();
        light = platform::Ref<platform::SceneObject>(o);
    }
    platform::Rigidbody* body = nullptr;
    platform::Ref<platform::SceneObject> light;
};

TEST_F(BreakableLightTest, StaysWhileKinematicAndGoesInTheFirstFrameAfterBreakingLoose) {
    Seconds(2);
    ASSERT_TRUE(light);
    // The fixture never sets rb, so the component has found the body on its own object.
    EXPECT_EQ(light->Get<BreakableLight>()->rb.get(), body);
    body->isKinematic(false);
    Frames(1);
    EXPECT_FALSE(light);
}

TEST_F(BreakableLightTest, ALightWithoutABodyStays) {
    platform::SceneObject& bare = world.CreateObject("Bare Light");
    bare.Add<BreakableLight>();
    platform::Ref<platform::SceneObject> kept(bare);
    Seconds(1);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace gyre::testing
