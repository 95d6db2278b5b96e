/*
 * Checks the push an explosion gives to rigid bodies, and the camera shake that may go with it.
 * The fixture places weightless balls and blasts of one fixed strength, so a ball's velocity after
 * a few frames shows the push it got. Blasts go off by a call to Explode, on their start step, or
 * again when a pool hands them out. The frames run after each blast are needed, since velocities
 * are read only once physics has stepped.
 */
#include "effects/FXExplosion.h"

#include <gtest/gtest.h>

#include "../platform/physics/PhysicsTestScene.h"
#include "ContentFolder.h"
#include "platform/content/Pool.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/VirtualCameraBrain.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class FXExplosionTest : public PhysicsScene {
protected:
    platform::Rigidbody& Body(Vec3 at, const char* layer = "Default") {
        auto& body = Ball("Body", at, 0.25f, layer).Add<platform::Rigidbody>();
        // Without gravity a body that is not pushed keeps a velocity of exactly zero, which the
        // tests compare for equality.
        body.useGravity(false);
        return body;
    }
    FXExplosion& Blast(Vec3 at) {
        auto& o = world.CreateObject("Blast");
        o.transform().position(at);
        auto& blast = o.Add<FXExplosion>();
        blast.forceRange = {700, 700};  // one strength, so distance alone tells the pushes apart
        return blast;
    }
    // A world with no camera brain counts as no shakes, so tests need not set one up.
    int Shakes() {
        auto* brain = world.FindService<platform::VirtualCameraBrain>();
        return brain ? brain->activeImpulses() : 0;
    }
};

TEST_F(FXExplosionTest, NearBodiesArePushedHarderAndThoseBeyondTheRadiusNotAtAll) {
    // On three sides of the centre so that none shields another; the centre is the offset point.
    platform::Rigidbody& near = Body({1, 0, 10});
    platform::Rigidbody& middle = Body({0, 0, 14});
    platform::Rigidbody& far = Body({-6, 0, 10});
    auto& blast = Blast({0, 0, 5});
    // Moves the centre to z = 10, giving distances of 1, 4 and 6. Were the offset ignored, the
    // near ball would be about 5.1 away and out of the radius of 5.
    blast.offset = {0, 0, 5};
    Frames(1);
    blast.Explode();
    Frames(3);
    const float nearSpeed = glm::length(near.velocity());
    const float middleSpeed = glm::length(middle.velocity());
    EXPECT_GT(nearSpeed, middleSpeed);
    EXPECT_GT(middleSpeed, 0);
    EXPECT_EQ(far.velocity(), Vec3(0));
    EXPECT_GT(near.velocity().x, 0);  // away from the centre
    EXPECT_GT(near.velocity().y, 0);  // and lifted by the upward modifier
    // The push falls off in a straight line to zero at the radius: 1 - 1/5 = 0.8 against 1 - 4/5 =
    // 0.2, so the near ball is four times as fast.
    EXPECT_NEAR(nearSpeed / middleSpeed, (1 - 1.0f / 5) / (1 - 4.0f / 5), 0.1f);
}

TEST_F(FXExplosionTest, OnlyTheLayersOfItsMaskAreReached) {
    // The two stand at equal distances on opposite sides, so only their layers can make a
    // difference.
    platform::Rigidbody& enemy = Body({1, 0, 0}, "Enemy");
    platform::Rigidbody& debris = Body({-1, 0, 0}, "Debris");
    auto& blast = Blast({0, 0, 0});
    blast.layerMask = {"Debris"};
    Frames(1);
    blast.Explode();
    Frames(2);
    EXPECT_EQ(enemy.velocity(), Vec3(0));
    EXPECT_GT(glm::length(debris.velocity()), 0);
}

TEST_F(FXExplosionTest, ItExplodesOnStartAndShakesTheCameraOnlyWithAnImpulseSource) {
    struct Case {
        bool source;
        bool enableCameraImpulse;
        int shakes;
    };
    // A shake needs both the flag and a source on the blast's object. The first two cases each
    // lack one, yet the bodies are still pushed.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        platform::Rigidbody& body = Body({2, 0, 0});
        auto& blast = Blast({0, 0, 0});
        blast.explodeOnStart = true;
        blast.enableCameraImpulse = c.enableCameraImpulse;
        if (c.source) blast.object().Add<platform::ImpulseSource>();
        Frames(3);
        EXPECT_GT(glm::length(body.velocity()), 0);  // pushed either way
        EXPECT_EQ(Shakes(), c.shakes);
        // Body and blast go before the next case, which puts its own in the same places.
        world.Destroy(body.object());
        world.Destroy(blast.object());
        Seconds(1);  // the shakes die away
    }
}

TEST_F(FXExplosionTest, ABodyIsPushedOncePerColliderInRange) {
    platform::Rigidbody& single = Body({2, 0, 0});
    auto& doubled = Ball("Double", {-2, 0, 0}, 0.25f);
    // A collider on a child belongs to the rigid body above it, so this body has two colliders in
    // range of the blast.
    auto& second = world.CreateObject("Second", &doubled.transform());
    second.Add<platform::SphereCollider>().radius(0.25f);
    auto& twice = doubled.Add<platform::Rigidbody>();
    twice.useGravity(false);
    // With equal masses the ratio of the speeds is the ratio of the pushes.
    twice.mass(single.mass());
    auto& blast = Blast({0, 0, 0});
    Frames(1);
    blast.Explode();
    Frames(2);
    EXPECT_NEAR(glm::length(twice.velocity()) / glm::length(single.velocity()), 2, 0.2f);
}

// A pooled blast taken again goes off again where it is put; one merely switched off and on again
// does not.
TEST_F(FXExplosionTest, APooledBlastTakenAgainGoesOffWhereItIsPut) {
    ContentFolder content;
    content.Write("templates/PF Test Blast.json",
                  R"({"name": "Test Blast", "components": [{"type": "FXExplosion", "explodeOnStart": true,
                      "radius": 3, "forceRange": [700, 700]}]})");
    auto& pool = platform::Pool::Of(world);
    platform::SceneObject* first = nullptr;
    // The second place is 20 units off and the blast's radius is 3, so a blast that went off where
    // it first stood would leave the second body still.
    for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{20, 0, 0}}) {
        SCOPED_TRACE(at.x);
        platform::Rigidbody& body = Body(at + Vec3{1, 0, 0});
        auto made = pool.Spawn("PF Test Blast", at, platform::kIdentityQuat);
        ASSERT_TRUE(made);
        if (!first) first = made.value();
        // The second round must get the object released in the first, otherwise the test would
        // only show a fresh blast exploding.
        EXPECT_EQ(made.value(), first);
        Frames(2);
        EXPECT_GT(body.velocity().x, 0);  // pushed away from the blast
        pool.Release(*made.value());
        world.Destroy(body.object());
        Frames(1);
    }
    platform::Rigidbody& near = Body({1, 0, 0});
    auto& plain = Blast({0, 0, 0});
    plain.explodeOnStart = true;
    Frames(2);
    // Clears the push of the first explosion, so any velocity after the switching off and on would
    // come from a second one.
    near.velocity(Vec3{0});
    plain.object().SetActive(false);
    plain.object().SetActive(true);
    Frames(2);
    EXPECT_EQ(near.velocity(), Vec3{0});
}

}  // namespace
}  // namespace gyre::testing
