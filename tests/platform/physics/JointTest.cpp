#include "platform/physics/Joint.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SphereCollider.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class JointTest : public PhysicsScene {
protected:
    struct Bone {
        platform::SceneObject* object;
        platform::Rigidbody* body;
        platform::Collider* collider;
    };

    // An animated bone: kinematic, with a trigger collider, a child of `parent`.
    Bone AddBone(const char* name, Bone* parent, Vec3 at, float mass) {
        platform::SceneObject& o = world.CreateObject(name, parent ? &parent->object->transform() : nullptr);
        o.layer(Layer("Enemy"));
        o.transform().position(at);
        auto& body = o.Add<platform::Rigidbody>();
        body.mass(mass);
        body.isKinematic(true);
        return Bone{&o, &body, nullptr};
    }
    void Capsule(Bone& bone, float radius, float height, platform::CapsuleDirection direction) {
        auto& c = bone.object->Add<platform::CapsuleCollider>();
        c.radius(radius);
        c.height(height);
        c.direction(direction);
        c.isTrigger(true);
        bone.collider = &c;
    }
    template <class J>
    J& Join(Bone& child, Bone& parent, Vec3 anchor, Vec3 axis) {
        auto& joint = child.object->Add<J>();
        joint.connectedBody(parent.body);
        joint.anchor(anchor);
        joint.axis(axis);
        return joint;
    }

    // A figure of 11 bones standing with its feet 1 unit above the ground.
    std::vector<Bone> Figure() {
        using platform::CapsuleDirection;
        std::vector<Bone> bones;
        bones.reserve(11);
        const float lift = 1.0f;
        Bone& pelvis = bones.emplace_back(AddBone("Pelvis", nullptr, {0, 1.0f + lift, 0}, 8));
        auto& hips = pelvis.object->Add<platform::BoxCollider>();
        hips.size({0.35f, 0.2f, 0.2f});
        hips.isTrigger(true);
        pelvis.collider = &hips;
        Bone& spine = bones.emplace_back(AddBone("Spine", &bones[0], {0, 1.35f + lift, 0}, 10));
        auto& chest = spine.object->Add<platform::BoxCollider>();
        chest.size({0.35f, 0.45f, 0.2f});
        chest.isTrigger(true);
        spine.collider = &chest;
        Join<platform::ConeTwistJoint>(spine, bones[0], {0, -0.25f, 0}, {0, 1, 0});
        Bone& head = bones.emplace_back(AddBone("Head", &bones[1], {0, 1.75f + lift, 0}, 3));
        auto& skull = head.object->Add<platform::SphereCollider>();
        skull.radius(0.12f);
        skull.isTrigger(true);
        head.collider = &skull;
        Join<platform::ConeTwistJoint>(head, bones[1], {0, -0.15f, 0}, {0, 1, 0});
        for (const float side : {-1.0f, 1.0f}) {
            const std::size_t chestIndex = 1;
            Bone& upper =
                bones.emplace_back(AddBone("Upper Arm", &bones[chestIndex], {0.35f * side, 1.5f + lift, 0}, 2));
            Capsule(upper, 0.06f, 0.3f, CapsuleDirection::X);
            Join<platform::ConeTwistJoint>(upper, bones[chestIndex], {-0.15f * side, 0, 0}, {side, 0, 0});
            Bone& upperRef = bones.back();
            Bone& lower = bones.emplace_back(AddBone("Lower Arm", &upperRef, {0.65f * side, 1.5f + lift, 0}, 1.5f));
            Capsule(lower, 0.05f, 0.3f, CapsuleDirection::X);
            auto& elbow = Join<platform::HingeJoint>(lower, bones[bones.size() - 2], {-0.15f * side, 0, 0}, {0, 1, 0});
            elbow.useLimits(true);
            elbow.limits({0, 120});
        }
        for (const float side : {-1.0f, 1.0f}) {
            Bone& thigh = bones.emplace_back(AddBone("Thigh", &bones[0], {0.1f * side, 0.7f + lift, 0}, 5));
            Capsule(thigh, 0.07f, 0.45f, CapsuleDirection::Y);
            auto& hip = Join<platform::ConeTwistJoint>(thigh, bones[0], {0, 0.22f, 0}, {0, -1, 0});
            hip.swing1Limit(60);
            Bone& shin =
                bones.emplace_back(AddBone("Shin", &bones[bones.size() - 1], {0.1f * side, 0.25f + lift, 0}, 4));
            Capsule(shin, 0.06f, 0.45f, CapsuleDirection::Y);
            auto& knee = Join<platform::HingeJoint>(shin, bones[bones.size() - 2], {0, 0.22f, 0}, {1, 0, 0});
            knee.useLimits(true);
            knee.limits({-120, 0});
        }
        return bones;
    }
};

TEST_F(JointTest, RagdollTurnedPhysicalFallsAndComesToRestInOnePiece) {
    Ground();
    std::vector<Bone> bones = Figure();
    ASSERT_EQ(bones.size(), 11u);
    Seconds(0.5f);
    // Animated: nothing falls.
    EXPECT_NEAR(bones[0].object->transform().position().y, 2.0f, 1e-5f);

    std::vector<Vec3> restOffsets;  // each bone's place from its parent's, as authored
    std::vector<Vec3> hingeOnParent;  // each joint's point in its parent bone's space, as authored
    for (Bone& bone : bones) {
        const platform::SceneObject* parent = bone.object->parent();
        restOffsets.push_back(parent ? bone.object->transform().position() - parent->transform().position() : Vec3{0});
        const auto* joint = bone.object->Get<platform::Joint>();
        hingeOnParent.push_back(parent && joint ? parent->transform().InverseTransformPoint(
                                                      bone.object->transform().TransformPoint(joint->anchor()))
                                                : Vec3{0});
        bone.body->isKinematic(false);
        bone.collider->isTrigger(false);
    }
    float fastest = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        for (const Bone& bone : bones) fastest = std::max(fastest, glm::length(bone.body->velocity()));
    }
    EXPECT_LT(fastest, 10.0f);  // a fall from 1-2 units, nothing flung away
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SCOPED_TRACE(bones[i].object->name());
        const Bone& bone = bones[i];
        const Vec3 at = bone.object->transform().position();
        EXPECT_GT(at.y, -0.05f);  // none through the ground
        EXPECT_LT(at.y, 0.6f);    // all down on it
        EXPECT_LT(glm::length(Vec3{at.x, 0, at.z}), 2.5f);
        EXPECT_LT(glm::length(bone.body->velocity()), 0.2f);
        if (const platform::SceneObject* parent = bone.object->parent()) {
            // Joints held: each bone is no farther from its parent than it was made, and meets it
            // at its joint (a knee may rest bent).
            const float apart = glm::length(at - parent->transform().position());
            EXPECT_LT(apart, glm::length(restOffsets[i]) + 0.08f);
            const auto* joint = bone.object->Get<platform::Joint>();
            const Vec3 onChild = bone.object->transform().TransformPoint(joint->anchor());
            EXPECT_LT(glm::length(onChild - parent->transform().TransformPoint(hingeOnParent[i])), 0.08f);
            EXPECT_TRUE(joint->IsConnected());
        }
    }
}

TEST_F(JointTest, AnimatedFiguresTriggersHearOthersButNotTheirOwnLimbs) {
    std::vector<Bone> figure = Figure();
    // A helmet carried on the head, joined to nothing: still one of the figure's parts.
    Bone helmet = AddBone("Helmet", &figure[2], {0, 2.8f, 0}, 1);
    auto& shell = helmet.object->Add<platform::SphereCollider>();
    shell.radius(0.15f);
    shell.isTrigger(true);
    std::vector<ContactRecorder*> heard;
    for (Bone& bone : figure) heard.push_back(&bone.object->Add<ContactRecorder>());
    auto& helmetHeard = helmet.object->Add<ContactRecorder>();
    // A second figure's arm reaching into this one's chest is somebody else's.
    Bone stranger = AddBone("Stranger", nullptr, {0, 2.35f, 0.15f}, 1);
    Capsule(stranger, 0.06f, 0.3f, platform::CapsuleDirection::Z);
    auto& strangerHeard = stranger.object->Add<ContactRecorder>();
    Frames(3);
    for (std::size_t i = 0; i < figure.size(); ++i) {
        SCOPED_TRACE(figure[i].object->name());
        for (const platform::Collider* other : heard[i]->triggers) EXPECT_EQ(other, stranger.collider);
    }
    EXPECT_TRUE(helmetHeard.triggers.empty());
    ASSERT_EQ(heard[1]->triggers.size(), 1u);  // the spine
    EXPECT_EQ(strangerHeard.triggers.size(), 1u);
}

// Limp, the figure's parts still pass through each other (a helmet carried right inside the head
// included), while a body that is not one of them is met.
TEST_F(JointTest, LimpFiguresPartsDoNotMeetEachOtherButMeetOthers) {
    std::vector<Bone> figure = Figure();
    Bone helmet = AddBone("Helmet", &figure[2], figure[2].object->transform().position(), 1);
    helmet.collider = &helmet.object->Add<platform::SphereCollider>();
    static_cast<platform::SphereCollider*>(helmet.collider)->radius(0.15f);
    figure.push_back(helmet);
    std::vector<ContactRecorder*> heard;
    for (Bone& bone : figure) {
        bone.body->isKinematic(false);
        bone.collider->isTrigger(false);
        heard.push_back(&bone.object->Add<ContactRecorder>());
    }
    Bone stranger = AddBone("Stranger", nullptr, {0, 2.35f, 0.15f}, 1);
    Capsule(stranger, 0.06f, 0.3f, platform::CapsuleDirection::Z);
    stranger.body->isKinematic(false);
    stranger.collider->isTrigger(false);
    auto& strangerHeard = stranger.object->Add<ContactRecorder>();
    Frames(2);
    for (std::size_t i = 0; i < figure.size(); ++i) {
        SCOPED_TRACE(figure[i].object->name());
        for (const platform::Collider* other : heard[i]->contacts) EXPECT_EQ(other, stranger.collider);
    }
    EXPECT_TRUE(heard.back()->contacts.empty());  // the helmet, inside the head
    EXPECT_FALSE(strangerHeard.contacts.empty());
}

TEST_F(JointTest, FixedJointCarriesItsBodyAndLetsGoWhenTheOtherBodyGoes) {
    // Held for 1 s, and for 4 s: long enough for the held body to have fallen asleep.
    for (const float held : {1.0f, 4.0f}) {
        SCOPED_TRACE(held);
        world.DestroySceneObjects();
        Frames(1);
        platform::SceneObject& anchor = Box("Anchor", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
        anchor.Add<platform::Rigidbody>().isKinematic(true);
        platform::SceneObject& load = Box("Load", {1, 3, 0}, {0.5f, 0.5f, 0.5f});
        load.Add<platform::Rigidbody>();
        auto& joint = load.Add<platform::FixedJoint>();
        joint.connectedBody(anchor.Get<platform::Rigidbody>());
        Seconds(held);
        EXPECT_TRUE(joint.IsConnected());
        EXPECT_NEAR(load.transform().position().y, 3, 0.05f);
        world.Destroy(*anchor.Get<platform::Rigidbody>());
        Seconds(1);
        EXPECT_FALSE(joint.IsConnected());
        EXPECT_LT(load.transform().position().y, 0);
    }
}

TEST_F(JointTest, AJointWaitsForItsBodyAndHoldsEachTimeItComesBack) {
    platform::SceneObject& anchor = Box("Anchor", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    anchor.Add<platform::Rigidbody>().isKinematic(true);
    anchor.SetActive(false);
    platform::SceneObject& load = Box("Load", {1, 3, 0}, {0.5f, 0.5f, 0.5f});
    load.Add<platform::Rigidbody>();
    auto& joint = load.Add<platform::FixedJoint>();
    joint.connectedBody(anchor.Get<platform::Rigidbody>());
    // Not there yet: nothing holds the load.
    Seconds(0.3f);
    EXPECT_FALSE(joint.IsConnected());
    EXPECT_LT(load.transform().position().y, 2.9f);
    // Each time the anchor comes the load is held where it then is; each time it goes, it falls.
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        anchor.SetActive(true);
        Seconds(0.2f);
        EXPECT_TRUE(joint.IsConnected());
        const float held = load.transform().position().y;
        // Long enough the second time round for the load to settle where it hangs.
        Seconds(time == 1 ? 4.0f : 1.0f);
        EXPECT_NEAR(load.transform().position().y, held, 0.05f);
        anchor.SetActive(false);
        Seconds(0.5f);
        EXPECT_FALSE(joint.IsConnected());
        EXPECT_LT(load.transform().position().y, held - 0.5f);
    }
}

TEST_F(JointTest, JoinedBodiesDoNotCollideUnlessTheJointAllowsIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "collision enabled" : "by default");
        platform::SceneObject& anchor = Box("Anchor", {0, 3, 0}, {1, 1, 1});
        anchor.Add<platform::Rigidbody>().isKinematic(true);
        auto& anchorCalls = anchor.Add<ContactRecorder>();
        platform::SceneObject& load = Box("Load", {0.8f, 3, 0}, {1, 1, 1});  // overlapping the anchor
        load.Add<platform::Rigidbody>();
        auto& joint = load.Add<platform::FixedJoint>();
        joint.enableCollision(allowed);
        joint.connectedBody(anchor.Get<platform::Rigidbody>());
        Seconds(0.5f);
        EXPECT_TRUE(joint.IsConnected());
        EXPECT_EQ(anchorCalls.contacts.size(), allowed ? 1u : 0u);
        world.Destroy(anchor);
        world.Destroy(load);
        Frames(1);
    }
}

}  // namespace
}  // namespace gyre::testing
