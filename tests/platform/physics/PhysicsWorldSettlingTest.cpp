#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/HingeJoint.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class SettlingTest : public PhysicsScene {
protected:
    SettlingTest() { Ground(); }

    // A crate dropped from half a unit, left to come to rest.
    platform::Rigidbody& Crate(Vec3 at = {0, 1, 0}) {
        platform::SceneObject& o = Box("Crate", at, {1, 1, 1}, "Debris");
        return o.Add<platform::Rigidbody>();
    }
    // Two planks joined by a hinge: the smallest ragdoll.
    std::pair<platform::Rigidbody*, platform::Rigidbody*> Limbs() {
        platform::SceneObject& upper = Box("Upper", {3, 0.6f, 0}, {1, 0.2f, 0.2f});
        auto& top = upper.Add<platform::Rigidbody>();
        platform::SceneObject& lower = Box("Lower", {4, 0.6f, 0}, {1, 0.2f, 0.2f});
        lower.transform().SetParent(&upper.transform(), true);
        auto& bottom = lower.Add<platform::Rigidbody>();
        auto& knee = lower.Add<platform::HingeJoint>();
        knee.connectedBody(&top);
        knee.anchor({-0.5f, 0, 0});
        knee.axis({0, 0, 1});
        return {&top, &bottom};
    }
};

TEST_F(SettlingTest, ABodyAtRestLeavesTheSimulationWhereItLies) {
    platform::Rigidbody& crate = Crate();
    Seconds(0.3f);
    EXPECT_EQ(physics().SimulatedBodyCount(), 1u);  // falling
    Seconds(2);
    EXPECT_EQ(physics().SimulatedBodyCount(), 0u);
    EXPECT_TRUE(crate.IsSleeping());
    const Vec3 at = crate.transform().position();
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    // Still there for queries and for what falls on it.
    const auto hit = physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, platform::Layers::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &crate.object());
    platform::Rigidbody& second = Crate({0, 2.2f, 0});
    Seconds(2);
    EXPECT_NEAR(second.transform().position().y, 1.5f, 0.03f);
    EXPECT_EQ(crate.transform().position(), at);
}

TEST_F(SettlingTest, WhatTheGameDoesToASettledBodyBringsItBack) {
    const std::pair<std::string, std::function<void(platform::Rigidbody&)>> ways[] = {
        {"impulse", [](platform::Rigidbody& b) { b.AddImpulse({0, 6, 0}); }},
        {"blast", [](platform::Rigidbody& b) { b.AddExplosionForce(300, b.transform().position() + Vec3{0.3f, -1, 0}, 5, 1); }},
        {"speed", [](platform::Rigidbody& b) { b.velocity({0, 6, 0}); }},
        {"moved up", [](platform::Rigidbody& b) { b.transform().position(b.transform().position() + Vec3{0, 2, 0}); }},
        {"woken", [](platform::Rigidbody& b) { b.WakeUp(); b.transform().rotation(platform::Euler(0, 0, 30)); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        world.DestroySceneObjects();
        Frames(1);
        Ground();
        platform::Rigidbody& crate = Crate();
        Seconds(2.5f);
        ASSERT_EQ(physics().SimulatedBodyCount(), 0u);
        const float rest = crate.transform().position().y;
        act(crate);
        float highest = rest;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            highest = std::max(highest, crate.transform().position().y);
        }
        EXPECT_FALSE(crate.IsSleeping());
        EXPECT_GT(highest, rest + 0.05f);  // it moves as a body, not as a frozen one
        Seconds(4);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // and settles again
        EXPECT_TRUE(crate.IsSleeping());
    }
}

// A truck the game drives into a settled crate or a fallen figure shoves it aside, as it would one
// still moving; one standing against it, or passing beside it, leaves it where it lies.
TEST_F(SettlingTest, AMoverDrivenIntoASettledBodyShovesItAside) {
    struct Case {
        const char* what;
        float lane;      // how far to the side of the resting body the truck passes
        bool shoved;
    };
    const Case cases[] = {{"through it", 0, true}, {"beside it", 2.5f, false}};
    for (const Case& c : cases) {
        for (const bool figure : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (figure ? ", a figure" : ", a crate"));
            world.DestroySceneObjects();
            Frames(1);
            Ground();
            std::vector<platform::Rigidbody*> resting;
            if (figure) {
                auto [top, bottom] = Limbs();
                resting = {top, bottom};
            } else {
                resting = {&Crate({3.5f, 1, 0})};
            }
            Seconds(3);
            ASSERT_EQ(physics().SimulatedBodyCount(), 0u);
            std::vector<Vec3> before;
            for (const auto* b : resting) before.push_back(b->transform().position());
            platform::SceneObject& truck = Box("Truck", {-2, 1, c.lane}, {2, 2, 1.5f}, "Enemy Vehicle");
            truck.Add<platform::Rigidbody>().isKinematic(true);
            for (int i = 0; i <= 60; ++i) {
                truck.transform().position({-2 + 0.15f * static_cast<float>(i), 1, c.lane});
                Frames(1);
            }
            float moved = 0;
            for (std::size_t k = 0; k < resting.size(); ++k) {
                moved = std::max(moved, glm::distance(resting[k]->transform().position(), before[k]));
            }
            if (c.shoved) {
                EXPECT_GT(moved, 0.5f);
                // Out of the truck's way, not inside it.
                for (const auto* b : resting) EXPECT_GT(b->transform().position().x, 7 + 1 - 0.6f);
            } else {
                EXPECT_EQ(moved, 0.0f);
                EXPECT_EQ(physics().SimulatedBodyCount(), 0u);
            }
        }
    }
}

TEST_F(SettlingTest, AJoinedFigureSettlesAndComesBackWhole) {
    auto [top, bottom] = Limbs();
    Seconds(3);
    EXPECT_EQ(physics().SimulatedBodyCount(), 0u);
    EXPECT_TRUE(top->IsSleeping());
    EXPECT_TRUE(bottom->IsSleeping());
    // A push on one limb moves the other with it: no limb hangs in the air from a frozen one.
    bottom->AddImpulse({0, 8, 0});
    Frames(2);  // one physics step at least
    EXPECT_EQ(physics().SimulatedBodyCount(), 2u);
    Seconds(0.3f);
    EXPECT_GT(top->transform().position().y, 0.3f);
    EXPECT_LT(glm::distance(top->transform().TransformPoint({0.5f, 0, 0}),
                            bottom->transform().TransformPoint({-0.5f, 0, 0})),
              0.05f);
}

TEST_F(SettlingTest, ContactsOfAStackThatSettlesAndWakesAreToldOnceAndAgainOnlyAfterParting) {
    // Woken without parting: nothing new. Each way on a fresh stack of a crate, a two-box body on
    // it and a crate lying in a trigger.
    const std::pair<std::string, std::function<void(platform::Rigidbody&)>> ways[] = {
        {"woken", [](platform::Rigidbody& b) { b.WakeUp(); }},
        {"pressed down", [](platform::Rigidbody& b) { b.AddImpulse({0, -0.02f, 0}); }},
        {"moved a hair", [](platform::Rigidbody& b) { b.transform().position(b.transform().position() + Vec3{0.002f, 0, 0}); }},
        {"left alone", [](platform::Rigidbody&) {}},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        world.DestroySceneObjects();
        Frames(1);
        platform::SceneObject& ground = Ground();
        auto& groundCalls = ground.Add<ContactRecorder>();
        platform::Rigidbody& bottom = Crate({0, 0.5f, 0});
        auto& bottomCalls = bottom.object().Add<ContactRecorder>();
        // Two boxes side by side on one body: each meets the crate below on its own.
        platform::SceneObject& top = Box("Top", {-0.25f, 1.25f, 0}, {0.4f, 0.5f, 0.8f}, "Debris");
        platform::SceneObject& half = Box("Half", {0.25f, 1.25f, 0}, {0.4f, 0.5f, 0.8f}, "Debris");
        half.transform().SetParent(&top.transform(), true);
        platform::Rigidbody& upper = top.Add<platform::Rigidbody>();
        auto& upperCalls = top.Add<ContactRecorder>();
        platform::SceneObject& zone = Box("Zone", {4, 0.5f, 0}, {3, 2, 3});
        zone.Get<platform::BoxCollider>()->isTrigger(true);
        auto& zoneCalls = zone.Add<ContactRecorder>();
        platform::Rigidbody& inside = Crate({4, 0.5f, 0});
        Seconds(2.5f);
        ASSERT_EQ(physics().SimulatedBodyCount(), 0u);
        ASSERT_TRUE(upper.IsSleeping());
        // The ground meets both crates; the bottom crate meets the ground and both boxes above.
        EXPECT_EQ(groundCalls.contacts.size(), 2u);
        EXPECT_EQ(bottomCalls.contacts.size(), 3u);
        EXPECT_EQ(upperCalls.contacts.size(), 2u);
        EXPECT_EQ(zoneCalls.triggers, (std::vector<platform::Collider*>{inside.object().Get<platform::Collider>()}));

        for (platform::Rigidbody* b : {&upper, &bottom, &inside}) act(*b);
        Seconds(2.5f);
        EXPECT_EQ(groundCalls.contacts.size(), 2u);
        EXPECT_EQ(bottomCalls.contacts.size(), 3u);
        EXPECT_EQ(upperCalls.contacts.size(), 2u);
        EXPECT_EQ(zoneCalls.triggers.size(), 1u);
        EXPECT_TRUE(upper.IsSleeping());

        // Lifted off and dropped back: the two boxes meet the crate again, once each.
        upper.transform().position(upper.transform().position() + Vec3{0, 1.5f, 0});
        Seconds(2.5f);
        EXPECT_EQ(bottomCalls.contacts.size(), 5u);
        EXPECT_EQ(upperCalls.contacts.size(), 4u);
        EXPECT_EQ(groundCalls.contacts.size(), 2u);
    }
}

}  // namespace
}  // namespace gyre::testing
