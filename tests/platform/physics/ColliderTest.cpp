/*
 * Checks which body a collider belongs to and where the simulation puts it: on children, under
 * turned and scaled parents, off centre, moved to another parent, or loaded from content files.
 * The tests place objects in the PhysicsScene world, run frames so the simulation takes them in,
 * and then look with rays, overlap queries or recorded contacts. Expected places come from worked
 * positions or from a twin object without parents. Loops that place shapes destroy them after each
 * case, so one case cannot meet the leftovers of another.
 */
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFolder.h"
#include "PhysicsTestScene.h"
#include "platform/content/Assets.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"

namespace gyre::testing {
namespace {

using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, BelongsToTheNearestActiveBodyAtOrAboveIt) {
    SceneObject& root = world.CreateObject("Root");
    Rigidbody& rootBody = root.Add<Rigidbody>();
    SceneObject& arm = world.CreateObject("Arm", &root.transform());
    SceneObject& hand = world.CreateObject("Hand", &arm.transform());
    SceneObject& loose = world.CreateObject("Loose");
    struct Case {
        const char* what;
        SceneObject* at;
        Rigidbody* expected;
    };
    // Arm has no body yet, so the search from Hand passes over it and goes on up to Root.
    const Case onRoot[] = {{"on the body's object", &root, &rootBody},
                           {"two levels below", &hand, &rootBody},
                           {"with no body above", &loose, nullptr}};
    for (const Case& c : onRoot) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.at->Add<platform::SphereCollider>().attachedRigidbody(), c.expected);
    }
    Rigidbody& armBody = arm.Add<Rigidbody>();
    EXPECT_EQ(hand.Get<platform::Collider>()->attachedRigidbody(), &armBody);  // the nearer one
    // Disabling the body is enough to hand the collider back to Root, so the owner must not be
    // remembered from the earlier answer.
    armBody.enabled(false);
    EXPECT_EQ(hand.Get<platform::Collider>()->attachedRigidbody(), &rootBody);
}

TEST_F(ColliderTest, ATriggerMovedUnderABodyLaterBelongsToIt) {
    Ground();
    // Spans y from -0.3 to 0.7, so it overlaps the ground from the start and never has to move
    // into it.
    SceneObject& sensor = Box("Sensor", {0, 0.2f, 0}, {1, 1, 1});
    sensor.Get<platform::Collider>()->isTrigger(true);
    auto& heard = sensor.Add<ContactRecorder>();
    SceneObject& cart = world.CreateObject("Cart");
    cart.transform().position({0, 5, 0});
    // Kinematic, so the cart hangs at y = 5 and does not carry the sensor down once it is its
    // parent.
    cart.Add<Rigidbody>().isKinematic(true);
    Frames(3);
    EXPECT_TRUE(heard.triggers.empty());  // a static trigger in static ground: nothing can enter
    // The sensor stays where it is in the world; what changes is that it now belongs to a
    // kinematic body and is no longer static.
    sensor.transform().SetParent(&cart.transform());
    Frames(3);
    // Exactly one after three frames: a trigger is told on entering, not again for each frame of
    // overlap.
    ASSERT_EQ(heard.triggers.size(), 1u);  // carried by the cart now, it meets the ground it is in
    EXPECT_EQ(&heard.triggers[0]->object(), world.FindRoot("Ground"));
}

TEST_F(ColliderTest, CollidersOnChildrenMoveWithTheirBodyAndAStaticOneStaysPut) {
    Ground();
    SceneObject& cart = world.CreateObject("Cart");
    cart.transform().position({0, 2, 0});
    cart.Add<Rigidbody>();
    // The cart has no collider of its own, so the wheel alone must hold its body up.
    SceneObject& wheel = Ball("Wheel", {1, 1.5f, 0}, 0.5f);  // sticks out below and aside
    wheel.transform().SetParent(&cart.transform());
    SceneObject& post = Box("Post", {5, 1, 0}, {0.2f, 2, 0.2f});
    Seconds(2);
    // Resting on the wheel: the body's origin is half a unit above the wheel's lowest point plus its offset.
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.1f);
    // The post has no body, so it has to keep its height almost to the last digit, while the wheel
    // is allowed to settle.
    EXPECT_NEAR(post.transform().position().y, 1, 1e-6f);
}

// Deep under turned and scaled parents, as bones are: the simulation puts each collider where a twin
// placed at the same pose without parents is, and a body resting there is not taken for moved.
TEST_F(ColliderTest, CollidersUnderTurnedScaledParentsSitWhereTheirObjectsAre) {
    SceneObject& root = world.CreateObject("Root");
    root.transform().position({10, 1, 0});
    root.transform().rotation(glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0}));
    // The scale is the same on all axes, so turned children are not sheared and a twin can copy
    // their pose as one position, rotation and scale.
    root.transform().localScale({2, 2, 2});
    SceneObject& arm = world.CreateObject("Arm", &root.transform());
    arm.transform().localPosition({1, 0.5f, 0});
    arm.transform().localRotation(glm::angleAxis(glm::radians(30.0f), Vec3{0, 0, 1}));
    // Keeps each twin clear of its original, so that neither the bodies nor the rays meet the
    // wrong one.
    const Vec3 aside{0, 0, 20};
    // Gives a parentless object the world pose of another; without a parent, the world scale can
    // be set as its local scale.
    const auto twin = [&](SceneObject& of, SceneObject& made) {
        made.transform().position(of.transform().position() + aside);
        made.transform().rotation(of.transform().rotation());
        made.transform().localScale(of.transform().lossyScale());
    };
    struct Case {
        const char* what;
        bool kinematic;
        Vec3 local;
    };
    const Case cases[] = {{"static", false, {0, 1, 0}}, {"on a kinematic body", true, {0.5f, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& hand = Box("Hand", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        hand.transform().SetParent(&arm.transform());
        hand.transform().localPosition(c.local);
        if (c.kinematic) hand.Add<Rigidbody>().isKinematic(true);
        SceneObject& other = Box("Twin", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        twin(hand, other);
        Frames(2);
        const Vec3 at = hand.transform().position();
        // Starts 5 above the object and points straight down, so the hit is on its top. The twin
        // differs only in z and must be hit at the same height.
        const auto hit = physics().Raycast(at + Vec3{0, 5, 0}, {0, -1, 0}, 10);
        const auto twinHit = physics().Raycast(at + aside + Vec3{0, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit.has_value());
        ASSERT_TRUE(twinHit.has_value());
        EXPECT_EQ(hit->collider, hand.Get<platform::Collider>());
        EXPECT_GT(hit->point.y, at.y);  // its top
        EXPECT_NEAR(hit->point.y, twinHit->point.y, 1e-3f);
        world.Destroy(hand);
        world.Destroy(other);
        // Lets the simulation drop both objects before the next case casts its rays near the same
        // place.
        Frames(1);
    }

    // Reaches 40 units each way with its top at y = 0, so the stone and its twin 20 units further
    // along z both land on it.
    Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Ground");
    SceneObject& stone = Ball("Stone", {0, 0, 0}, 0.25f);
    stone.transform().SetParent(&arm.transform());
    stone.transform().localPosition({0, 0.5f, 0});
    Rigidbody& body = stone.Add<Rigidbody>();
    SceneObject& other = Ball("Twin Stone", {0, 0, 0}, 0.25f);
    twin(stone, other);
    other.Add<Rigidbody>();
    int frames = 0;
    // The pose of a resting body passes through the turned and scaled parents and back. If the
    // rounding in that were taken for a move, the body would be woken again and again, and the cap
    // of 600 frames would end the loop with it still awake.
    while (!body.IsSleeping() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(stone.transform().position().y, other.transform().position().y, 0.01f);
    EXPECT_GT(stone.transform().position().y, 0.2f);  // on the ground, not through it
}

// A collider's centre lies in its object's space, so it moves out with the object's scale as the
// shape grows with it (and as the navigation mesh reads it): a tall block's box stays on the block.
TEST_F(ColliderTest, AnOffCentreColliderOnAScaledObjectSitsWhereItsScaledShapeIs) {
    const Vec3 at{5, 2, -3};
    const platform::Quat turn = glm::angleAxis(glm::radians(90.0f), Vec3{0, 0, 1});
    const Vec3 scale{1, 3, 1};
    const Vec3 centre{0, 1, 0};
    // The turn points y towards -x, so this is (5 - 3, 2, -3) = (2, 2, -3), while the unscaled
    // place is (4, 2, -3).
    const Vec3 placed = at + turn * (scale * centre);  // 3 along the turned y
    const Vec3 unscaled = at + turn * centre;         // 1 along it, outside the scaled box
    // The ways the collider is held, all with the same expected place. None leaves it static,
    // FigureBone makes it a trigger on a kinematic body joined to a second one, and Swept puts a
    // sphere on a body with swept collision detection.
    enum class Holder { None, Kinematic, Dynamic, FigureBone, Swept };
    struct Case {
        const char* what;
        Holder holder;
    };
    const Case cases[] = {{"static", Holder::None},
                          {"on a kinematic body", Holder::Kinematic},
                          {"on a moving body", Holder::Dynamic},
                          {"a trigger bone of a figure", Holder::FigureBone},
                          {"a swept sphere", Holder::Swept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& parent = world.CreateObject("Scaled");
        parent.transform().position(at);
        parent.transform().rotation(turn);
        parent.transform().localScale(scale);
        // Keeps its default local pose, so its position, turn and scale in the world are all
        // inherited from the parent.
        SceneObject& block = world.CreateObject("Block", &parent.transform());
        SceneObject* other = nullptr;
        platform::Collider* collider = nullptr;
        if (c.holder == Holder::Swept) {
            auto& sphere = block.Add<platform::SphereCollider>();
            // A sphere cannot stretch along one axis, so it grows by the largest scale, 3. Its
            // outer face then lies at 3 + 1.5 = 4.5, the same as the box's, and one ray check
            // serves both.
            sphere.radius(0.5f);  // 1.5 at the object's scale
            collider = &sphere;
        } else {
            auto& box = block.Add<platform::BoxCollider>();
            box.size({1, 1, 1});  // 3 along its y at the object's scale
            collider = &box;
        }
        collider->center(centre);
        if (c.holder != Holder::None) {
            Rigidbody& body = block.Add<Rigidbody>();
            // Without this the moving bodies would start to fall during the two frames before the
            // checks.
            body.useGravity(false);
            body.isKinematic(c.holder == Holder::Kinematic || c.holder == Holder::FigureBone);
            if (c.holder == Holder::Swept) body.collisionDetectionMode(platform::CollisionDetectionMode::Swept);
        }
        if (c.holder == Holder::FigureBone) {
            // Bones are triggers on kinematic bodies held together by joints.
            collider->isTrigger(true);
            other = &world.CreateObject("Other Bone", &block.transform());
            other->transform().localPosition({0, -0.2f, 0});
            other->Add<Rigidbody>().isKinematic(true);
            other->Add<platform::BoxCollider>().isTrigger(true);
            // Joins the second bone to the block's body, which therefore has to be added before
            // this point.
            other->Add<platform::HingeJoint>().connectedBody(block.Get<Rigidbody>());
        }
        Frames(2);
        // Looks for this one collider among the hits, so the other bone's trigger cannot pass for
        // it.
        const auto found = [&](Vec3 point) {
            const std::vector<platform::Collider*> hits = physics().OverlapSphere(point, 0.05f, platform::Layers::kAllLayers);
            return std::find(hits.begin(), hits.end(), collider) != hits.end();
        };
        EXPECT_TRUE(found(placed));
        // This probe reaches 1.05 along the turned y, short of the shape's inner side at 1.5. It
        // would touch only if the centre had been left unscaled.
        EXPECT_FALSE(found(unscaled));
        if (!collider->isTrigger()) {
            // A ray along the turned y from outside meets its outer face: it spans 1.5 to 4.5 out.
            const Vec3 out = turn * Vec3{0, 1, 0};
            const auto hit = physics().Raycast(at + out * 10.0f, -out, 20);
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->collider, collider);
            // The dot product measures how far out the hit lies along the turned y, whatever the
            // position and turn of the object.
            EXPECT_NEAR(glm::dot(hit->point - at, out), 4.5f, 1e-3f);
        }
        world.Destroy(parent);
        // The next case is built in the same place, so the simulation has to let go of this one
        // first.
        Frames(1);
    }
}

TEST_F(ColliderTest, ContentFilesDeclareBodiesCollidersAndJoints) {
    ContentFolder content;
    // A flat triangle with its corners at the origin, 4 along z and 4 along x. In this order they
    // give a normal along +y, towards the ray that comes down on it later.
    content.Write("meshes/Ramp.json", R"({"vertices": [[0, 0, 0], [0, 0, 4], [4, 0, 0]], "indices": [0, 1, 2]})");
    // The ".." of the joint leads to the parent, so the lid hangs on the crate's own body. Lid and
    // Floor state no position and so start at the crate's origin, at y = 3.
    content.Write("templates/PF Crate.json", R"({
      "name": "Crate", "layer": "Debris", "position": [0, 3, 0],
      "components": [
        {"type": "Rigidbody", "mass": 4, "isKinematic": true, "useGravity": false, "drag": 0.5,
         "collisionDetectionMode": "Continuous", "velocity": [1, 0, 0]},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": true}
      ],
      "children": [
        {"name": "Lid", "components": [
          {"type": "Rigidbody"},
          {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5, "direction": "X"},
          {"type": "HingeJoint", "connectedBody": "..", "axis": [0, 0, 1], "useLimits": true, "limits": [0, 90]}
        ]},
        {"name": "Floor", "components": [{"type": "MeshCollider", "mesh": "mesh:Ramp"}]}
      ]})");
    auto made = platform::Assets::Instantiate(world, "PF Crate");
    // Stops here with the loader's message on failure, because the value is dereferenced next.
    ASSERT_TRUE(made.ok()) << made.error().Message();
    SceneObject& crate = *made.value();
    const Rigidbody& body = *crate.Get<Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass(), 4);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.collisionDetectionMode(), platform::CollisionDetectionMode::Continuous);
    auto& box = *crate.Get<platform::BoxCollider>();
    EXPECT_TRUE(box.isTrigger());
    EXPECT_EQ(box.size(), Vec3(2, 1, 2));
    EXPECT_EQ(crate.Find("Lid")->Get<platform::CapsuleCollider>()->direction(), platform::CapsuleDirection::X);
    EXPECT_EQ(crate.Find("Lid")->Get<platform::HingeJoint>()->connectedBody(), &body);
    EXPECT_NE(crate.Find("Floor")->Get<platform::MeshCollider>()->sharedMesh(), nullptr);
    // The simulation needs frames to take in the bodies and the joint before it is asked. The box
    // is centred 0.5 up and spans y from 3 to 4, so the probe at 3.9 meets it; without the centre
    // it would end at 3.5.
    Frames(2);
    EXPECT_TRUE(crate.Find("Lid")->Get<platform::Joint>()->IsConnected());
    // The trigger box is found where its centre puts it; the mesh floor answers rays beside it.
    EXPECT_EQ(physics().OverlapSphere({0, 3.9f, 0}, 0.05f), (std::vector<platform::Collider*>{&box}));
    // At x = 3, z = 0.5 the ray is inside the triangle, as 3 + 0.5 is less than 4, and clear of
    // the crate's box, which ends at x = 1.
    const auto hit = physics().Raycast({3, 5, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, crate.Find("Floor")->Get<platform::Collider>());
    EXPECT_NEAR(hit->point.y, 3, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
