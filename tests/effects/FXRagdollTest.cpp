/*
 * Checks the switch of an animated figure to a limp one and back. The fixture builds a small
 * figure of two jointed bones with a gun and a hat on the chest; a living figure has kinematic
 * bodies, and its bones' colliders are triggers. EnableRagdoll frees the bones, turns the
 * animation off, and replaces each carried part with a free copy at the root of the world while
 * hiding the original. Later tests cover the listing and stripping of bones and run the shipped
 * soldier through the same steps.
 */
#include "effects/FXRagdoll.h"

#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"

#include "../platform/physics/PhysicsTestScene.h"
#include "effects/FXUtils.h"
#include "platform/content/Assets.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/Joint.h"
#include "platform/render/MeshFilter.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

// Stands in for the figure's animation: something the ragdoll switches off.
class Pose : public platform::Component {};

class FXRagdollTest : public PhysicsScene {
protected:
    FXRagdollTest() {
        Ground();
        figure = &world.CreateObject("Figure");
        figure->transform().position({0, 0.1f, 0});
        pose = &figure->Add<Pose>();
        auto& rig = world.CreateObject("Rig", &figure->transform());
        hips = &Bone("Hips", rig, {0, 1, 0}, nullptr);
        // Chest hangs under hips, and gun and hat under chest, so world heights add up: hips 0.1 +
        // 1 = 1.1, chest 1.6, hat 2.1. The height checks in the tests rest on these.
        chest = &Bone("Chest", hips->object(), {0, 0.5f, 0}, hips);
        gun = &Part("Gun", chest->object(), {0.3f, 0, 0.2f});
        gun->Add<FXUtils>();
        hat = &Part("Hat", chest->object(), {0, 0.5f, 0});
        ragdoll = &figure->Add<FXRagdoll>();
        ragdoll->animator = platform::Ref<platform::Component>(pose);
        ragdoll->rigRoot = platform::Ref<platform::SceneObject>(rig);
        // Only the bones are listed here. The gun and hat have bodies too, but they are handled as
        // detachable objects.
        ragdoll->rigidbodies = {platform::Ref<platform::Rigidbody>(hips), platform::Ref<platform::Rigidbody>(chest)};
        ragdoll->detachableObjects = {platform::Ref<platform::SceneObject>(*gun), platform::Ref<platform::SceneObject>(*hat)};
        Frames(1);
    }

    platform::Rigidbody& Bone(const char* name, platform::SceneObject& parent, Vec3 at, platform::Rigidbody* joined) {
        auto& o = world.CreateObject(name, &parent.transform());
        o.transform().localPosition(at);
        auto& body = o.Add<platform::Rigidbody>();
        body.isKinematic(true);
        auto& collider = o.Add<platform::CapsuleCollider>();
        collider.radius(0.15f);
        collider.height(0.5f);
        collider.isTrigger(true);
        // The root bone has nothing to hang from and so gets no joint; each further bone is tied
        // to the one it names.
        if (joined) o.Add<platform::ConeTwistJoint>().connectedBody(joined);
        return body;
    }
    platform::SceneObject& Part(const char* name, platform::SceneObject& parent, Vec3 at) {
        auto& o = Box(name, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        // Passing false keeps the local values instead of the place in the world; the next line
        // then sets the offset from the bone.
        o.transform().SetParent(&parent.transform(), false);
        o.transform().localPosition(at);
        o.Add<platform::Rigidbody>().isKinematic(true);
        return o;
    }
    // Roots named like the part: the thrown-off copies.
    std::vector<platform::SceneObject*> Copies(const std::string& name) const {
        std::vector<platform::SceneObject*> found;
        // Parts still on the figure are children, not roots, so a name match here can only be a
        // copy. Those already marked for destruction are left out.
        for (platform::SceneObject* root : world.roots()) {
            if (root->name() == name && !root->IsDestroying()) found.push_back(root);
        }
        return found;
    }

    platform::SceneObject* figure = nullptr;
    Pose* pose = nullptr;
    platform::Rigidbody* hips = nullptr;
    platform::Rigidbody* chest = nullptr;
    platform::SceneObject* gun = nullptr;
    platform::SceneObject* hat = nullptr;
    FXRagdoll* ragdoll = nullptr;
};

TEST_F(FXRagdollTest, GoingLimpFreesTheBonesAndThrowsOffFreeCopiesOfTheParts) {
    // Taken before the figure goes limp, as the copy has to appear exactly where the part was.
    const Vec3 gunAt = gun->transform().position();
    ragdoll->EnableRagdoll(true);
    EXPECT_FALSE(ragdoll->IsKinematic());
    EXPECT_FALSE(ragdoll->IsTrigger());
    for (platform::Rigidbody* bone : {hips, chest}) {
        EXPECT_FALSE(bone->isKinematic());
        EXPECT_FALSE(bone->Get<platform::Collider>()->isTrigger());
    }
    EXPECT_FALSE(pose->enabled());
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_FALSE(hat->activeSelf());
    ASSERT_EQ(Copies("Gun").size(), 1u);
    ASSERT_EQ(Copies("Hat").size(), 1u);
    platform::SceneObject& thrown = *Copies("Gun")[0];
    EXPECT_NEAR(glm::distance(thrown.transform().position(), gunAt), 0, 1e-4f);
    EXPECT_FALSE(thrown.Get<platform::Rigidbody>()->isKinematic());
    // The copy is checked for its effect component only after a frame has run, which leaves time
    // for the removal to take hold.
    Frames(1);
    EXPECT_EQ(thrown.Get<FXUtils>(), nullptr);  // the copy is no effect
    Seconds(1);
    EXPECT_LT(thrown.transform().position().y, gunAt.y - 0.5f);  // it falls
    // The hips started at 1.1, so anything below 1 means that they have dropped.
    EXPECT_LT(hips->transform().position().y, 1.0f);            // and so does the figure

    // Going back undoes the state of bones, animation and parts, but does not call the copies
    // back.
    ragdoll->EnableRagdoll(false);
    EXPECT_TRUE(hips->isKinematic());
    EXPECT_TRUE(chest->Get<platform::Collider>()->isTrigger());
    EXPECT_TRUE(pose->enabled());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(Copies("Gun").size(), 1u);  // the copies stay in the scene
}

TEST_F(FXRagdollTest, ThrownOffPartsLandOnTheGroundThoughTheyWereTriggersOnTheFigure) {
    // On a living figure the parts are triggers, as its bones are.
    for (platform::SceneObject* part : {gun, hat}) part->Get<platform::Collider>()->isTrigger(true);
    const float gunAt = gun->transform().position().y;
    const float hatAt = hat->transform().position().y;
    ragdoll->EnableRagdoll(true);
    // Long enough for the parts to fall and come to rest, which the sleeping check below needs.
    Seconds(3);
    for (const auto& [name, from] : {std::pair{"Gun", gunAt}, std::pair{"Hat", hatAt}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Copies(name).size(), 1u);
        const platform::SceneObject& thrown = *Copies(name)[0];
        EXPECT_FALSE(thrown.Get<platform::Collider>()->isTrigger());
        // Fallen, and lying on the ground or the figure: not sinking through for ever.
        EXPECT_LT(thrown.transform().position().y, from - 0.4f);
        // A cube of side 0.2 lying flat has its centre at 0.1, so 0.05 allows for a little sinking
        // but not for falling through.
        EXPECT_GT(thrown.transform().position().y, 0.05f);
        EXPECT_TRUE(thrown.Get<platform::Rigidbody>()->IsSleeping());
    }
    EXPECT_TRUE(gun->Get<platform::Collider>()->isTrigger());  // the part on the figure stays as it was
}

TEST_F(FXRagdollTest, AnInactiveFirstPartStopsTheThrowingOff) {
    // The first part's active state decides for the whole list: with the gun off, the hat stays on
    // although it is active itself. The bones are freed regardless.
    gun->SetActive(false);
    ragdoll->EnableRagdoll(true);
    EXPECT_TRUE(Copies("Gun").empty());
    EXPECT_TRUE(Copies("Hat").empty());
    EXPECT_TRUE(hat->activeSelf());  // still on the figure
    EXPECT_FALSE(hips->isKinematic());
}

TEST_F(FXRagdollTest, ModesReachEveryBone) {
    // Called on the ragdoll, the mode is handed to the body of each listed bone.
    ragdoll->CollisionDetecionMode(platform::CollisionDetectionMode::Continuous);
    EXPECT_EQ(hips->collisionDetectionMode(), platform::CollisionDetectionMode::Continuous);
    EXPECT_EQ(chest->collisionDetectionMode(), platform::CollisionDetectionMode::Continuous);
    ragdoll->IsTrigger(false);
    EXPECT_FALSE(hips->Get<platform::Collider>()->isTrigger());
    EXPECT_TRUE(gun->Get<platform::Collider>()->isTrigger() == false);  // parts are not bones
}

TEST_F(FXRagdollTest, FindObjectsListsTheBodiesUnderTheRigAndRemoveAllStripsThem) {
    // Emptied first, so that the four entries below can only come from the search under the rig.
    ragdoll->rigidbodies.clear();
    ragdoll->FindObjects();
    // Hips, chest and the two parts, in hierarchy order.
    ASSERT_EQ(ragdoll->rigidbodies.size(), 4u);
    EXPECT_EQ(ragdoll->rigidbodies[0].get(), hips);
    EXPECT_EQ(ragdoll->rigidbodies[1].get(), chest);
    EXPECT_EQ(ragdoll->animator.get(), pose);  // a set animator stays

    // Without a root there is nothing to search, and a list filled by hand must not be wiped.
    ragdoll->rigRoot = {};
    // Back to the two bones. RemoveAll strips what is listed, so the gun, now off the list, keeps
    // its body at the end of the test.
    ragdoll->rigidbodies = {platform::Ref<platform::Rigidbody>(hips), platform::Ref<platform::Rigidbody>(chest)};
    ragdoll->FindObjects();  // no root: the list stays
    EXPECT_EQ(ragdoll->rigidbodies.size(), 2u);

    // The object is fetched beforehand because RemoveAll destroys the body that chest points to;
    // chest must not be used after the call.
    platform::SceneObject& chestObject = chest->object();
    ragdoll->RemoveAll();
    EXPECT_EQ(chestObject.Get<platform::Rigidbody>(), nullptr);
    EXPECT_EQ(chestObject.Get<platform::Collider>(), nullptr);
    EXPECT_EQ(chestObject.Get<platform::Joint>(), nullptr);
    // Body, collider and joint were all the chest had, so nothing may be left.
    EXPECT_EQ(chestObject.components().size(), 0u);
    EXPECT_NE(gun->Get<platform::Rigidbody>(), nullptr);
}

// RemoveAll frees the parts at once, mid-frame if an event ran it: content cannot bind it.
TEST_F(FXRagdollTest, RemoveAllIsNotBindableFromContent) {
    platform::SceneObject& host = ragdoll->object();
    EXPECT_EQ(platform::ComponentRegistry::FindMethod("RemoveAll", ragdoll, &host), nullptr);
    // These two lookups must succeed, which shows that the null above is about RemoveAll and not
    // about a lookup that finds nothing at all.
    EXPECT_NE(platform::ComponentRegistry::FindMethod("FindObjects", ragdoll, &host), nullptr);
    EXPECT_NE(platform::ComponentRegistry::FindMethod("EnableRagdoll", ragdoll, &host), nullptr);
}

// The shipped soldier: eleven jointed bones, a rifle and a helmet to throw off.
TEST_F(FXRagdollTest, TheSoldierTemplateFallsApartAsAFigureShould) {
    const std::string previous = platform::Assets::Root();
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    auto made = platform::Assets::Instantiate(world, "PF Enemy Soldier");
    // Restored before the assertion, since a failed ASSERT returns at once and would leave the
    // shared root changed for later tests.
    platform::Assets::Root(previous);
    ASSERT_TRUE(made) << made.error().Message();
    platform::SceneObject& soldier = *made.value();
    // Moved five units aside, clear of the fixture's own figure at the origin.
    soldier.transform().position({5, 0, 0});
    auto* body = soldier.Get<FXRagdoll>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->rigidbodies.size(), 11u);
    int joints = 0;
    for (const auto& bone : body->rigidbodies) {
        ASSERT_TRUE(bone);
        EXPECT_TRUE(bone->isKinematic());
        EXPECT_TRUE(bone->Get<platform::Collider>()->isTrigger());
        if (bone->Get<platform::Joint>()) ++joints;
    }
    // Eleven bones joined into one tree need ten joints, one for each bone but the root.
    EXPECT_EQ(joints, 10);  // all but the pelvis
    ASSERT_EQ(body->detachableObjects.size(), 2u);
    Frames(2);
    // Index 2 of the list is the head. Its height is read while the soldier still stands, so the
    // later check shows a fall from above 1.4 to below 0.8.
    const float headY = body->rigidbodies[2]->transform().position().y;
    EXPECT_GT(headY, 1.4f);
    body->EnableRagdoll(true);
    EXPECT_EQ(Copies("Rifle").size(), 1u);
    EXPECT_EQ(Copies("Helmet").size(), 1u);
    // Gives the body and the helmet time to reach the ground before their heights are read.
    Seconds(2);
    EXPECT_LT(body->rigidbodies[2]->transform().position().y, 0.8f);  // the head is down
    EXPECT_LT(Copies("Helmet")[0]->transform().position().y, 0.5f);
    for (const auto& bone : body->rigidbodies) EXPECT_GT(bone->transform().position().y, -0.2f);  // on the ground
}

}  // namespace
}  // namespace gyre::testing
