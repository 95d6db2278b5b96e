#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/DebugDraw.h"

namespace gyre::testing {
namespace {

using platform::Collider;
using platform::Layers;
using platform::PhysicsWorld;
using platform::Vec3;

using PhysicsWorldTest = PhysicsScene;

TEST_F(PhysicsWorldTest, RaycastFindsTheClosestColliderOnTheMaskWithinReach) {
    Collider& near = *Box("Near", {0, 0, 5}, {2, 2, 2}, "Building").Get<Collider>();
    Collider& far = *Box("Far", {0, 0, 12}, {2, 2, 2}, "Ground").Get<Collider>();
    Box("Hidden", {0, 0, 20}, {2, 2, 2}, "Ignore Raycast");
    struct Case {
        const char* what;
        Vec3 direction;
        float maxDistance;
        unsigned mask;
        Collider* expected;
        float distance;
    };
    const Case cases[] = {
        {"closest of two", {0, 0, 1}, PhysicsWorld::kUnlimited, Layers::kDefaultRaycastLayers, &near, 4},
        {"masked layer skipped", {0, 0, 1}, PhysicsWorld::kUnlimited, Layers::Mask({"Ground"}), &far, 11},
        {"short of the first", {0, 0, 1}, 3.5f, Layers::kDefaultRaycastLayers, nullptr, 0},
        {"pointing away misses", {0, 0, -1}, PhysicsWorld::kUnlimited, Layers::kAllLayers, nullptr, 0},
        {"default layers skip Ignore Raycast",
         {0, 0, 1},
         PhysicsWorld::kUnlimited,
         Layers::kDefaultRaycastLayers & ~Layers::Mask({"Building", "Ground"}),
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics().Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 0.05f);
        EXPECT_NEAR(hit->point.z, c.distance, 0.05f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, OverlapReturnsTheCollidersTouchingTheSphereInOrderOfRegistration) {
    Collider& a = *Ball("A", {2, 0, 0}, 0.5f).Get<Collider>();
    Collider& b = *Box("B", {0, 0, -2.2f}, {1, 1, 1}, "Enemy").Get<Collider>();
    Collider& c = *Ball("C", {0, 2.9f, 0}, 0.5f, "Building").Get<Collider>();  // just reaches in
    Ball("Outside", {4, 0, 0}, 0.5f);
    std::vector<Collider*> found;
    physics().OverlapSphere({0, 0, 0}, 2.5f, found);
    EXPECT_EQ(found, (std::vector<Collider*>{&a, &b, &c}));
    physics().OverlapSphere({0, 0, 0}, 2.5f, found, Layers::Mask({"Enemy", "Building"}));
    EXPECT_EQ(found, (std::vector<Collider*>{&b, &c}));
    // Colliders on a body count one by one, and a body is found through any of them.
    platform::SceneObject& body = world.CreateObject("Body");
    body.Add<platform::Rigidbody>().useGravity(false);
    Ball("Piece A", {0, 0, 1}, 0.3f).transform().SetParent(&body.transform());
    Ball("Piece B", {0, 0, 1.5f}, 0.3f).transform().SetParent(&body.transform());
    EXPECT_EQ(physics().OverlapSphere({0, 0, 1}, 0.4f).size(), 2u);
}

TEST_F(PhysicsWorldTest, BallOnKinematicBoxIsReportedOnceOnEachSideAndToTheBodysObject) {
    platform::SceneObject& box = Box("Box", {0, 0, 0}, {4, 1, 4});
    box.Add<platform::Rigidbody>().isKinematic(true);
    auto& boxCalls = box.Add<ContactRecorder>();
    // The ball's collider sits on a child of its body: both objects hear of the contact.
    platform::SceneObject& ball = world.CreateObject("Ball");
    ball.transform().position({0, 2, 0});
    ball.Add<platform::Rigidbody>();
    auto& bodyCalls = ball.Add<ContactRecorder>();
    platform::SceneObject& shell = Ball("Shell", {0, 2, 0}, 0.5f);
    shell.transform().SetParent(&ball.transform());
    auto& shellCalls = shell.Add<ContactRecorder>();
    Seconds(3);
    ASSERT_EQ(boxCalls.contacts.size(), 1u);
    EXPECT_EQ(boxCalls.contacts[0], shell.Get<Collider>());
    ASSERT_EQ(shellCalls.contacts.size(), 1u);
    EXPECT_EQ(shellCalls.contacts[0], box.Get<Collider>());
    EXPECT_EQ(bodyCalls.contacts.size(), 1u);
    // Seen from the ball: pushed up, arriving downwards at about the speed of a 1 m fall.
    const platform::Contact& seen = shellCalls.details[0];
    ASSERT_GE(seen.pointCount, 1);
    EXPECT_GT(seen.points[0].normal.y, 0.9f);
    EXPECT_NEAR(seen.points[0].point.y, 0.5f, 0.1f);
    EXPECT_NEAR(seen.relativeVelocity.y, -std::sqrt(2 * 9.81f), 0.5f);
    EXPECT_NEAR(boxCalls.details[0].relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);  // resting on the box
}

TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnceOnBothSides) {
    platform::SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 1, 4});
    gate.Get<platform::BoxCollider>()->isTrigger(true);
    auto& gateCalls = gate.Add<ContactRecorder>();
    platform::SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.3f);
    ball.Add<platform::Rigidbody>();
    auto& ballCalls = ball.Add<ContactRecorder>();
    Seconds(1.5f);  // falls through the gate; it does not stop it
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(gateCalls.triggers, (std::vector<Collider*>{ball.Get<Collider>()}));
    EXPECT_EQ(ballCalls.triggers, (std::vector<Collider*>{gate.Get<Collider>()}));
    EXPECT_TRUE(gateCalls.contacts.empty());
    // Back above for a second pass: a second entry.
    ball.transform().position({0, 2, 0});
    ball.Get<platform::Rigidbody>()->velocity({0, 0, 0});
    Seconds(1.5f);
    EXPECT_EQ(gateCalls.triggers.size(), 2u);
    EXPECT_EQ(ballCalls.triggers.size(), 2u);
}

TEST_F(PhysicsWorldTest, ABodysOwnTriggerVolumeIgnoresTheBodyAndHearsOthers) {
    platform::SceneObject& plane = Ball("Plane", {0, 5, 0}, 0.5f, "Patroller");
    plane.Add<platform::Rigidbody>().isKinematic(true);
    auto& planeCalls = plane.Add<ContactRecorder>();
    platform::SceneObject& volume = Ball("Volume", {0, 5, 0}, 2, "Patroller");
    volume.Get<platform::SphereCollider>()->isTrigger(true);
    volume.transform().SetParent(&plane.transform());
    Seconds(0.5f);
    EXPECT_TRUE(planeCalls.triggers.empty());
    platform::SceneObject& shot = Ball("Shot", {0, 9, 0}, 0.1f, "Bullet Enemy");
    shot.Add<platform::Rigidbody>().useGravity(false);
    shot.Get<platform::Rigidbody>()->velocity({0, -10, 0});
    Seconds(0.6f);
    // The volume's entry reaches the body's object; the solid hit follows.
    EXPECT_EQ(planeCalls.triggers, (std::vector<Collider*>{shot.Get<Collider>()}));
    EXPECT_EQ(planeCalls.contacts, (std::vector<Collider*>{shot.Get<Collider>()}));
}

TEST_F(PhysicsWorldTest, KinematicBodyMovedIntoAStaticTriggerIsReported) {
    platform::SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.Get<platform::BoxCollider>()->isTrigger(true);
    auto& zoneCalls = zone.Add<ContactRecorder>();
    platform::SceneObject& plane = Ball("Plane", {-5, 0, 0}, 0.5f, "Patroller");
    plane.Add<platform::Rigidbody>().isKinematic(true);
    auto& planeCalls = plane.Add<ContactRecorder>();
    for (int i = 0; i < 60; ++i) {
        plane.transform().Translate({0.2f, 0, 0});  // flies through the zone and out
        Frames(1);
    }
    EXPECT_GT(plane.transform().position().x, 5);
    EXPECT_EQ(zoneCalls.triggers, (std::vector<Collider*>{plane.Get<Collider>()}));
    EXPECT_EQ(planeCalls.triggers, (std::vector<Collider*>{zone.Get<Collider>()}));
}

// Like the bones of a standing soldier: kinematic bodies with triggers that overlap and stay put.
TEST_F(PhysicsWorldTest, RestingKinematicTriggersKeepTheirOverlapAndStillHearNewcomersAndMoves) {
    const auto bone = [&](const char* name, Vec3 at) -> platform::SceneObject& {
        platform::SceneObject& o = Ball(name, at, 0.5f, "Enemy");
        o.Get<platform::SphereCollider>()->isTrigger(true);
        o.Add<platform::Rigidbody>().isKinematic(true);
        return o;
    };
    platform::SceneObject& a = bone("A", {0, 1, 0});
    platform::SceneObject& b = bone("B", {0.6f, 1, 0});
    auto& aCalls = a.Add<ContactRecorder>();
    auto& bCalls = b.Add<ContactRecorder>();
    Seconds(2);  // long at rest: no exit and re-entry
    EXPECT_EQ(aCalls.triggers, (std::vector<Collider*>{b.Get<Collider>()}));
    EXPECT_EQ(bCalls.triggers, (std::vector<Collider*>{a.Get<Collider>()}));

    // A collider placed against the resting pair is seen although nothing of theirs moves.
    platform::SceneObject& crate = Box("Crate", {-0.6f, 1, 0}, {0.5f, 0.5f, 0.5f});
    Frames(3);
    EXPECT_EQ(aCalls.triggers, (std::vector<Collider*>{b.Get<Collider>(), crate.Get<Collider>()}));
    EXPECT_EQ(bCalls.triggers.size(), 1u);

    // Moved apart and back: the pair separated, so its return is a second entry.
    b.transform().position({3, 1, 0});
    Seconds(1);
    b.transform().position({0.6f, 1, 0});
    Seconds(1);
    EXPECT_EQ(aCalls.triggers,
              (std::vector<Collider*>{b.Get<Collider>(), crate.Get<Collider>(), b.Get<Collider>()}));
    EXPECT_EQ(bCalls.triggers, (std::vector<Collider*>{a.Get<Collider>(), a.Get<Collider>()}));
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollideLetBodiesPassAndChangesApplyAtOnce) {
    const int building = Layer("Building");
    const int debris = Layer("Debris");
    Layers::IgnoreCollision(building, debris);
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "Building");
    platform::SceneObject& ball = Ball("Ball", {0, 1, 0}, 0.3f, "Debris");
    ball.Add<platform::Rigidbody>();
    Seconds(1);
    EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through
    Layers::IgnoreCollision(building, debris, false);
    // Moved to a layer that collides: the next steps stop it on the floor.
    ball.transform().position({0, 1, 0});
    ball.layer(Layer("Default"));
    ball.Get<platform::Rigidbody>()->velocity({0, 0, 0});
    EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::Mask({"Default"})).has_value());
    Seconds(1);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.05f);
}

TEST_F(PhysicsWorldTest, AFloorMovedToALayerThatDoesNotCollideAfterQuietStepsLetsTheBallThrough) {
    const int building = Layer("Building");
    const int debris = Layer("Debris");
    Layers::IgnoreCollision(building, debris);
    // A floor with no body of its own, resting on a layer the ball collides with for many steps
    // in which no layer changes; then moved to one the ball passes through, and back.
    platform::SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "Default");
    platform::SceneObject& ball = Ball("Ball", {0, 1, 0}, 0.3f, "Debris");
    ball.Add<platform::Rigidbody>();
    Seconds(1);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.05f);
    ball.transform().position({0, 1, 0});
    floor.layer(building);
    Seconds(1);
    EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through
    ball.transform().position({0, 1, 0});
    ball.Get<platform::Rigidbody>()->velocity({0, 0, 0});
    floor.layer(Layer("Default"));
    Seconds(1);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.05f);
    Layers::IgnoreCollision(building, debris, false);
}

TEST_F(PhysicsWorldTest, StepsInFiftiethsOfGameTimeAndNotAtAllWhileTimeStandsStill) {
    platform::SceneObject& ball = Ball("Ball", {0, 10, 0}, 0.3f);
    ball.Add<platform::Rigidbody>();
    world.time().timeScale(0);
    Seconds(1);
    EXPECT_EQ(ball.transform().position().y, 10);
    world.time().timeScale(1);
    Seconds(1);  // 50 steps of free fall
    EXPECT_NEAR(ball.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsWorldTest, RemovedCollidersLeaveQueriesAndDrawingShowsEveryCollider) {
    platform::SceneObject& a = Box("A", {0, 0, 3}, {1, 1, 1});
    Ball("B", {3, 0, 0}, 0.5f).Add<platform::Rigidbody>().isKinematic(true);
    struct Count : platform::DebugDraw {
        int lines = 0;
        void Line(Vec3, Vec3, platform::Color) override { ++lines; }
    } drawn;
    physics().DrawColliders(drawn);
    EXPECT_GE(drawn.lines, 12 + 3);  // a box's edges and at least a ring for the sphere
    world.Destroy(a);
    Frames(1);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_EQ(physics().ColliderCount(), 1u);
}

// A swept bullet on "Bullet Enemy" fired at things: what it meets on its path, once each, on
// both sides; what it stops at; what it passes through.
class SweptBodyTest : public PhysicsScene {
protected:
    platform::SceneObject& Shot(Vec3 at, Vec3 velocity, const char* layer = "Bullet Enemy") {
        platform::SceneObject& shot = Ball("Shot", at, 0.15f, layer);
        auto& body = shot.Add<platform::Rigidbody>();
        body.useGravity(false);
        body.mass(0.05f);
        body.collisionDetectionMode(platform::CollisionDetectionMode::Swept);
        body.velocity(velocity);
        return shot;
    }
};

TEST_F(SweptBodyTest, AFastShotStopsAtTheFirstSolidOnItsPathAndBothSidesHearOnce) {
    struct Case {
        const char* name;
        bool kinematicTarget;  // on a body (as the aircraft) or static
        float speed;
    };
    for (const Case c : {Case{"static wall, slow", false, 20}, Case{"static wall, 30 wall-widths a step", false, 300},
                         Case{"kinematic body", true, 300}}) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        Frames(1);
        platform::SceneObject& wall = Box("Wall", {0, 0, 10}, {4, 4, 0.2f}, c.kinematicTarget ? "Patroller" : "Default");
        if (c.kinematicTarget) wall.Add<platform::Rigidbody>().isKinematic(true);
        auto& wallCalls = wall.Add<ContactRecorder>();
        platform::SceneObject& shot = Shot({0, 0, 0}, {0, 0, c.speed});
        auto& shotCalls = shot.Add<ContactRecorder>();
        Seconds(1.0f);
        ASSERT_EQ(shotCalls.contacts, (std::vector<Collider*>{wall.Get<Collider>()}));
        ASSERT_EQ(wallCalls.contacts, (std::vector<Collider*>{shot.Get<Collider>()}));
        EXPECT_TRUE(shotCalls.triggers.empty());
        // At the wall's near face, seen from each side with its own normal.
        const platform::Contact& seen = shotCalls.details[0];
        ASSERT_EQ(seen.pointCount, 1);
        EXPECT_NEAR(seen.points[0].point.z, 9.9f, 0.05f);
        EXPECT_NEAR(seen.points[0].normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(wallCalls.details[0].points[0].normal.z, 1.0f, 1e-3f);
        EXPECT_NEAR(seen.relativeVelocity.z, c.speed, 1e-3f);
        // It stays in front of the wall: nothing it flew into lets it through.
        EXPECT_NEAR(shot.transform().position().z, 9.9f - 0.15f, 0.05f);
        EXPECT_NEAR(glm::length(shot.Get<platform::Rigidbody>()->velocity()), 0.0f, 1e-3f);
    }
}

TEST_F(SweptBodyTest, AShotMeetsEachShapeWhereItsSurfaceIsAndGrazesPastWhatItMisses) {
    struct Case {
        const char* name;
        float x;        // where the shot flies along z, at 300 a second
        bool hits;
        Vec3 point;     // where it meets the surface
        Vec3 normal;    // seen from the shot
    };
    const float side = 0.6f, reach = std::sqrt(1.15f * 1.15f - side * side);
    const Vec3 onBall = Vec3{side, 0, -reach} / 1.15f;  // from the ball's centre to the shot's
    const Case cases[] = {
        {"box turned on its edge", 0, true, {0, 0, 10 - std::sqrt(2.0f)}, {0, 0, -1}},
        {"capsule lying across", 0, true, {0, 0, 9.5f}, {0, 0, -1}},
        {"ball met off centre", side, true, Vec3{0, 0, 10} + onBall, onBall},
        {"second box of a body", 3, true, {3, 0, 9.5f}, {0, 0, -1}},
        {"ball grazed past", 1.2f, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        Frames(1);
        Collider* target = nullptr;
        const std::string name = c.name;
        if (name.starts_with("box")) {
            platform::SceneObject& box = Box("Box", {0, 0, 10}, {2, 2, 2});
            box.transform().rotation(glm::angleAxis(glm::radians(45.0f), Vec3{0, 1, 0}));
            target = box.Get<Collider>();
        } else if (name.starts_with("capsule")) {
            platform::SceneObject& o = world.CreateObject("Capsule");
            o.transform().position({0, 0, 10});
            auto& capsule = o.Add<platform::CapsuleCollider>();
            capsule.radius(0.5f);
            capsule.height(3);
            capsule.direction(platform::CapsuleDirection::X);
            target = &capsule;
        } else if (name.starts_with("second")) {
            // A body with two boxes is one compound in Bullet: the contact names the box it met.
            platform::SceneObject& body = Box("Body", {0, 0, 10}, {1, 1, 1}, "Patroller");
            body.Add<platform::Rigidbody>().isKinematic(true);
            platform::SceneObject& part = Box("Part", {3, 0, 10}, {1, 1, 1}, "Patroller");
            part.transform().SetParent(&body.transform());
            target = part.Get<Collider>();
        } else {
            target = Ball("Ball", {0, 0, 10}, 1).Get<Collider>();
        }
        auto& targetCalls = target->object().Add<ContactRecorder>();
        platform::SceneObject& shot = Shot({c.x, 0, 0}, {0, 0, 300});
        auto& shotCalls = shot.Add<ContactRecorder>();
        Seconds(0.2f);
        if (!c.hits) {
            EXPECT_TRUE(shotCalls.contacts.empty());
            EXPECT_TRUE(targetCalls.contacts.empty());
            EXPECT_GT(shot.transform().position().z, 50.0f);
            continue;
        }
        ASSERT_EQ(shotCalls.contacts, (std::vector<Collider*>{target}));
        ASSERT_EQ(targetCalls.contacts, (std::vector<Collider*>{shot.Get<Collider>()}));
        const platform::ContactPoint& seen = shotCalls.details[0].points[0];
        EXPECT_NEAR(glm::distance(seen.point, c.point), 0.0f, 0.03f);
        EXPECT_NEAR(glm::dot(seen.normal, c.normal), 1.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(targetCalls.details[0].points[0].normal, c.normal), -1.0f, 1e-3f);
    }
}

TEST_F(SweptBodyTest, TriggersOnThePathAreEnteredOnceAndLayersThatDoNotCollideAreFlownThrough) {
    platform::SceneObject& gate = Box("Gate", {0, 0, 5}, {4, 4, 2});
    gate.Get<platform::BoxCollider>()->isTrigger(true);
    auto& gateCalls = gate.Add<ContactRecorder>();
    platform::SceneObject& soldier = Box("Soldier", {0, 0, 12}, {2, 4, 2}, "Enemy");
    auto& soldierCalls = soldier.Add<ContactRecorder>();
    platform::SceneObject& shot = Shot({0, 0, 0}, {0, 0, 20});
    auto& shotCalls = shot.Add<ContactRecorder>();
    Seconds(1.5f);  // 30 units: through the gate in several steps and through the soldier
    EXPECT_NEAR(shot.transform().position().z, 30.0f, 0.5f);
    EXPECT_EQ(gateCalls.triggers, (std::vector<Collider*>{shot.Get<Collider>()}));
    EXPECT_EQ(shotCalls.triggers, (std::vector<Collider*>{gate.Get<Collider>()}));
    EXPECT_TRUE(gateCalls.contacts.empty());
    EXPECT_TRUE(soldierCalls.contacts.empty());
    EXPECT_TRUE(soldierCalls.triggers.empty());
    EXPECT_TRUE(shotCalls.contacts.empty());
    // Back for a second pass: a second entry.
    shot.transform().position({0, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(gateCalls.triggers.size(), 2u);
}

// Writes every call its object gets into one list for the whole scene, in the order they come.
class CallLog : public platform::Component {
public:
    std::vector<std::pair<platform::SceneObject*, Collider*>>* log = nullptr;

protected:
    void OnContact(const platform::Contact& contact) override { log->emplace_back(&object(), contact.collider); }
    void OnTriggered(Collider& other) override { log->emplace_back(&object(), &other); }
};

TEST_F(SweptBodyTest, AVolleyThroughOnePointMeetsEachShotsOwnFirstTargetToldInTheOrderTheyWereMade) {
    // Eight shots from a ring through its middle in one step, their paths crossing there and at
    // one another's starts, each at what stands across the ring in its direction.
    enum class Kind { Wall, Aircraft, GateThenWall, TwoWalls };
    struct Line {
        Kind kind;
        float reach;  // how far out the near face of what stops it is
    };
    const Line lines[8] = {{Kind::Wall, 7.9f},     {Kind::Aircraft, 7.9f}, {Kind::GateThenWall, 8.9f},
                           {Kind::TwoWalls, 6.9f}, {Kind::Aircraft, 7.9f}, {Kind::Wall, 7.9f},
                           {Kind::TwoWalls, 6.9f}, {Kind::GateThenWall, 8.9f}};
    std::vector<std::pair<platform::SceneObject*, Collider*>> log;
    std::vector<platform::SceneObject*> made;  // in the order made: the order their colliders join
    const auto logged = [&](platform::SceneObject& o) -> platform::SceneObject& {
        o.Add<CallLog>().log = &log;
        made.push_back(&o);
        return o;
    };
    const auto direction = [](int k) {
        const float a = glm::radians(45.0f * static_cast<float>(k));
        return Vec3{std::sin(a), 0, std::cos(a)};
    };
    const auto facing = [](int k) { return glm::angleAxis(glm::radians(45.0f * static_cast<float>(k)), Vec3{0, 1, 0}); };
    const auto wall = [&](int k, float at, const char* layer = "Default") -> platform::SceneObject& {
        platform::SceneObject& o = logged(Box("Wall", direction(k) * at, {3, 3, 0.2f}, layer));
        o.transform().rotation(facing(k));
        return o;
    };
    struct Expected {
        platform::SceneObject* stop = nullptr;  // the first solid on the line
        platform::SceneObject* gate = nullptr;
        platform::SceneObject* beyond = nullptr;  // a second wall behind it, or a soldier before it
        platform::SceneObject* shot = nullptr;
    };
    Expected expected[8];
    for (int k = 0; k < 8; ++k) {
        Expected& e = expected[k];
        switch (lines[k].kind) {
        case Kind::Wall:
            // A soldier stands in front: enemy shots fly through their own side.
            e.beyond = &logged(Box("Soldier", direction(k) * 7.2f, {1, 2, 1}, "Enemy"));
            e.stop = &wall(k, 8);
            break;
        case Kind::Aircraft:
            e.stop = &wall(k, 8, "Patroller");
            e.stop->Add<platform::Rigidbody>().isKinematic(true);
            break;
        case Kind::GateThenWall:
            e.gate = &wall(k, 7);
            e.gate->Get<platform::BoxCollider>()->isTrigger(true);
            e.stop = &wall(k, 9);
            break;
        case Kind::TwoWalls:
            e.stop = &wall(k, 7);
            e.beyond = &wall(k, 9);
            break;
        }
    }
    // One more shot at the first wall from aside, made before the others.
    const Vec3 asideFrom{1, 0.5f, -4}, asideAt{-0.5f, 0.5f, 7.9f};
    platform::SceneObject& aside = logged(Shot(asideFrom, glm::normalize(asideAt - asideFrom) * 900.0f));
    // Made in another order than the ring's, so the order told is not the order flown.
    for (int k : {5, 0, 3, 6, 1, 7, 2, 4}) expected[k].shot = &logged(Shot(direction(k) * -6.0f, direction(k) * 900.0f));

    Frames(3);  // every shot there within its first step
    const auto index = [&](const platform::SceneObject* o) { return std::find(made.begin(), made.end(), o) - made.begin(); };
    std::vector<std::pair<platform::SceneObject*, platform::SceneObject*>> pairs{{expected[0].stop, &aside}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const Expected& e = expected[k];
        const Vec3 d = direction(k);
        pairs.emplace_back(e.stop, e.shot);
        if (e.gate) pairs.emplace_back(e.gate, e.shot);
        // It stopped in front of its own first solid, on its line.
        const Vec3 at = e.shot->transform().position();
        EXPECT_NEAR(glm::dot(at, d), lines[k].reach - 0.15f, 0.05f);
        EXPECT_NEAR(glm::length(at - d * glm::dot(at, d)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(e.shot->Get<platform::Rigidbody>()->velocity()), 0.0f, 1e-3f);
    }
    EXPECT_NEAR(aside.transform().position().z, 7.9f - 0.15f, 0.05f);
    std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
        return index(x.first) != index(y.first) ? index(x.first) < index(y.first) : index(x.second) < index(y.second);
    });
    // Each pair once, both sides, the pairs in the order their colliders were made.
    std::vector<std::pair<platform::SceneObject*, Collider*>> told;
    for (const auto& [first, second] : pairs) {
        told.emplace_back(first, second->Get<Collider>());
        told.emplace_back(second, first->Get<Collider>());
    }
    EXPECT_EQ(log, told);
    Frames(30);  // resting against what stopped them: nothing new
    EXPECT_EQ(log, told);
}

TEST_F(SweptBodyTest, AShotFallsWhenItHasGravityAndQueriesFindItWhereItIs) {
    Ground();
    platform::SceneObject& shot = Shot({0, 10, 0}, {5, 0, 0});
    shot.Get<platform::Rigidbody>()->useGravity(true);
    auto& calls = shot.Add<ContactRecorder>();
    Seconds(0.5f);
    const Vec3 at = shot.transform().position();
    EXPECT_NEAR(at.x, 2.5f, 0.05f);
    EXPECT_NEAR(at.y, 10 - 0.5f * 9.81f * 0.25f, 0.15f);
    const auto hit = physics().Raycast(at + Vec3{0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, shot.Get<Collider>());
    EXPECT_NEAR(hit->point.y, at.y + 0.15f, 1e-3f);
    EXPECT_EQ(physics().OverlapSphere(at + Vec3{0.3f, 0, 0}, 0.2f), (std::vector<Collider*>{shot.Get<Collider>()}));
    EXPECT_TRUE(physics().OverlapSphere(at + Vec3{0.3f, 0, 0}, 0.2f, 1u << Layer("Default")).empty());
    Seconds(2.0f);  // lands, once, and slides on without sinking in
    EXPECT_EQ(calls.contacts.size(), 1u);
    EXPECT_NEAR(shot.transform().position().y, 0.15f, 0.02f);
    EXPECT_GT(shot.transform().position().x, at.x + 1.0f);
}

}  // namespace
}  // namespace gyre::testing
