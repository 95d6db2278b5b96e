// A figure built as the soldiers are: kinematic bones under each other, each with a trigger of
// its own, held by joints, a helmet carried on the head. What rays, overlaps and shots meet on it
// while it stands, moves and loses parts, and how it falls once it goes limp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/DebugDraw.h"
#include "platform/time/Time.h"
#include "platform/physics/HingeJoint.h"

namespace gyre::testing {
namespace {

using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

// Calls a handler on the first trigger entry it hears.
class OnEntry : public platform::Component {
public:
    std::function<void()> handler;

protected:
    void OnTriggered(platform::Collider&) override {
        if (!handler) return;
        auto run = std::move(handler);
        handler = nullptr;
        run();
    }
};

// Keeps the ends of every line drawn.
class LineEnds : public platform::DebugDraw {
public:
    std::vector<Vec3> ends;
    void Line(Vec3 from, Vec3 to, platform::Color) override {
        ends.push_back(from);
        ends.push_back(to);
    }
};

class FigureTest : public PhysicsScene {
protected:
    struct Bone {
        const char* name;
        SceneObject* object;
        Vec3 centre;  // of its box, in its object's space
    };

    // The figure standing at `at`, turned by `yaw` degrees, facing its forward.
    void Figure(Vec3 at, float yaw = 0) {
        root = &world.CreateObject("Soldier");
        root->transform().position(at);
        root->transform().rotation(platform::Euler(0, yaw, 0));
        SceneObject& rig = world.CreateObject("Rig", &root->transform());
        pelvis = &Part("Pelvis", rig, {0, 1, 0}, {0.34f, 0.2f, 0.2f}, {0, 0, 0}, nullptr);
        spine = &Part("Spine", *pelvis, {0, 0.1f, 0}, {0.38f, 0.45f, 0.22f}, {0, 0.22f, 0}, pelvis);
        head = &Part("Head", *spine, {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0.1f, 0}, spine);
        helmet = &Part("Helmet", *head, {0, 0.3f, 0}, {0.3f, 0.1f, 0.3f}, {0, 0, 0}, nullptr);
        armL = &Part("Arm L", *spine, {-0.3f, 0.4f, 0}, {0.1f, 0.4f, 0.1f}, {0, -0.2f, 0}, spine, true);
        armR = &Part("Arm R", *spine, {0.3f, 0.4f, 0}, {0.1f, 0.4f, 0.1f}, {0, -0.2f, 0}, spine, true);
        legL = &Part("Leg L", *pelvis, {-0.1f, -0.1f, 0}, {0.12f, 0.8f, 0.12f}, {0, -0.4f, 0}, pelvis);
        legR = &Part("Leg R", *pelvis, {0.1f, -0.1f, 0}, {0.12f, 0.8f, 0.12f}, {0, -0.4f, 0}, pelvis);
    }
    std::vector<Bone> Bones() const {
        return {{"pelvis", pelvis, {0, 0, 0}},     {"spine", spine, {0, 0.22f, 0}},  {"head", head, {0, 0.1f, 0}},
                {"helmet", helmet, {0, 0, 0}},     {"arm L", armL, {0, -0.2f, 0}},   {"arm R", armR, {0, -0.2f, 0}},
                {"leg L", legL, {0, -0.4f, 0}},    {"leg R", legR, {0, -0.4f, 0}}};
    }
    // Where the bone's box is now.
    static Vec3 Centre(const Bone& bone) { return bone.object->transform().TransformPoint(bone.centre); }

    // What a ray along the figure's forward through `point` meets first on "Enemy".
    Collider* Across(Vec3 point) {
        const Vec3 forward = root->transform().forward();
        const auto hit = physics().Raycast(point - forward * 5.0f, forward, 10.0f, platform::Layers::Mask({"Enemy"}));
        return hit ? hit->collider : nullptr;
    }

    // As the game lets a dying soldier go: bodies moved by physics, colliders solid.
    void Limp() {
        for (SceneObject* bone : {pelvis, spine, head, helmet, armL, armR, legL, legR}) {
            bone->Get<Rigidbody>()->isKinematic(false);
            bone->Get<Collider>()->isTrigger(false);
        }
    }

    // A swept player shot from `from` at `velocity`.
    SceneObject& Shot(Vec3 from, Vec3 velocity) {
        SceneObject& shot = Ball("Shot", from, 0.05f, "Bullet Player");
        auto& body = shot.Add<Rigidbody>();
        body.useGravity(false);
        body.mass(0.05f);
        body.collisionDetectionMode(platform::CollisionDetectionMode::Swept);
        body.velocity(velocity);
        return shot;
    }

    SceneObject* root = nullptr;
    SceneObject *pelvis = nullptr, *spine = nullptr, *head = nullptr, *helmet = nullptr;
    SceneObject *armL = nullptr, *armR = nullptr, *legL = nullptr, *legR = nullptr;

private:
    SceneObject& Part(const char* name, SceneObject& parent, Vec3 local, Vec3 size, Vec3 centre, SceneObject* joinedTo,
                      bool hinge = false) {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        o.layer(Layer("Enemy"));
        o.transform().localPosition(local);
        auto& body = o.Add<Rigidbody>();
        body.isKinematic(true);
        body.mass(2);
        auto& box = o.Add<platform::BoxCollider>();
        box.size(size);
        box.center(centre);
        box.isTrigger(true);
        if (joinedTo) {
            platform::Joint& joint = hinge ? static_cast<platform::Joint&>(o.Add<platform::HingeJoint>())
                                           : static_cast<platform::Joint&>(o.Add<platform::ConeTwistJoint>());
            joint.connectedBody(joinedTo->Get<Rigidbody>());
        }
        return o;
    }
};

TEST_F(FigureTest, RaysAndOverlapsMeetTheBoneTheyCrossWhereverTheFigureStands) {
    struct Place {
        const char* name;
        Vec3 at;
        float yaw;
        float scale = 1;       // of the whole figure
        float spineScale = 1;  // of the spine alone, and so of what it carries
    };
    for (const Place& place : {Place{"at the origin", {0, 0, 0}, 0}, Place{"away and turned", {12, 0, -7}, 90},
                               Place{"turned back", {-30, 2, 40}, 200}, Place{"grown", {4, 0, 4}, 30, 1.5f},
                               Place{"broad in the chest", {-4, 0, 4}, -60, 1, 1.3f}}) {
        SCOPED_TRACE(place.name);
        world.DestroySceneObjects();
        Frames(1);
        Figure(place.at, place.yaw);
        root->transform().localScale(Vec3{place.scale});
        spine->transform().localScale(Vec3{place.spineScale});
        Frames(2);
        for (const Bone& bone : Bones()) {
            SCOPED_TRACE(bone.name);
            EXPECT_EQ(Across(Centre(bone)), bone.object->Get<Collider>());
            const std::vector<Collider*> touching =
                physics().OverlapSphere(Centre(bone), 0.01f, platform::Layers::Mask({"Enemy"}));
            EXPECT_EQ(touching, (std::vector<Collider*>{bone.object->Get<Collider>()}));
        }
        // Between the legs and beside the arms there is nothing.
        EXPECT_EQ(Across(root->transform().TransformPoint({0, 0.4f, 0})), nullptr);
        EXPECT_EQ(Across(root->transform().TransformPoint({0.6f, 1.3f, 0})), nullptr);
    }
}

TEST_F(FigureTest, BonesMovedByTheirAnimationAreMetWhereTheyAreNowAndNotWhereTheyWere) {
    Figure({0, 0, 0});
    Frames(2);
    const Bone arm{"arm R", armR, {0, -0.2f, 0}};
    const Vec3 before = Centre(arm);
    // The arm raised sideways, as a pose does it: its local rotation only.
    armR->transform().localRotation(platform::AngleAxis(90, {0, 0, 1}));
    Frames(1);
    const Vec3 after = Centre(arm);
    ASSERT_GT(glm::length(after - before), 0.25f);
    EXPECT_EQ(Across(before), nullptr);
    EXPECT_EQ(Across(after), armR->Get<Collider>());
    // The whole figure walked on: every bone answers where it is now.
    const Vec3 pelvisBefore = Centre(Bones()[0]);
    root->transform().position({3, 0, 1});
    Frames(1);
    EXPECT_EQ(Across(pelvisBefore), nullptr);
    for (const Bone& bone : Bones()) {
        SCOPED_TRACE(bone.name);
        EXPECT_EQ(Across(Centre(bone)), bone.object->Get<Collider>());
    }
    // A shot fired through where the raised arm is now enters it, and nothing else.
    auto& armCalls = armR->Add<ContactRecorder>();
    SceneObject& shot = Shot(Centre(arm) - Vec3{0, 0, 4}, {0, 0, 80});
    auto& shotCalls = shot.Add<ContactRecorder>();
    Seconds(0.25f);
    EXPECT_EQ(shotCalls.triggers, (std::vector<Collider*>{armR->Get<Collider>()}));
    EXPECT_EQ(armCalls.triggers, (std::vector<Collider*>{shot.Get<Collider>()}));
}

TEST_F(FigureTest, AShotThroughTheFigureEntersEachBoneOnItsPathOnceOnBothSides) {
    Figure({0, 0, 0});
    std::vector<ContactRecorder*> heard;
    for (const Bone& bone : Bones()) heard.push_back(&bone.object->Add<ContactRecorder>());
    Frames(2);
    // Across the chest from the left: the left arm, the spine, the right arm.
    SceneObject& shot = Shot({-5, 1.3f, 0}, {60, 0, 0});
    auto& shotCalls = shot.Add<ContactRecorder>();
    Seconds(0.5f);
    std::vector<Collider*> entered = shotCalls.triggers;
    std::vector<Collider*> expected = {armL->Get<Collider>(), spine->Get<Collider>(), armR->Get<Collider>()};
    std::sort(entered.begin(), entered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entered, expected);
    EXPECT_TRUE(shotCalls.contacts.empty());
    const std::vector<Bone> bones = Bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SCOPED_TRACE(bones[i].name);
        const bool onPath = bones[i].object == armL || bones[i].object == spine || bones[i].object == armR;
        EXPECT_EQ(heard[i]->triggers, onPath ? std::vector<Collider*>{shot.Get<Collider>()} : std::vector<Collider*>{});
        EXPECT_TRUE(heard[i]->contacts.empty());
    }
}

TEST_F(FigureTest, PartsThatLeaveAreMetNoMoreAndTheRestAreMetAsBefore) {
    Figure({0, 0, 0});
    Frames(2);
    const std::vector<Bone> bones = Bones();
    // The head goes (the helmet with it), then the left arm is destroyed: the others stay answering.
    head->SetActive(false);
    Frames(1);
    world.Destroy(*armL);
    Frames(1);
    const auto gone = [&](const SceneObject* o) { return o == head || o == helmet || o == armL; };
    for (const Bone& bone : bones) {
        SCOPED_TRACE(bone.name);
        if (gone(bone.object)) continue;
        EXPECT_EQ(Across(Centre(bone)), bone.object->Get<Collider>());
    }
    EXPECT_EQ(Across({0, 1.7f, 0}), nullptr);
    EXPECT_EQ(Across({0, 1.9f, 0}), nullptr);
    EXPECT_EQ(Across({-0.3f, 1.3f, 0}), nullptr);
    // The head back on, moved: met where it is.
    head->transform().localPosition({0, 0.6f, 0});
    head->SetActive(true);
    Frames(1);
    EXPECT_EQ(Across(head->transform().TransformPoint({0, 0.1f, 0})), head->Get<Collider>());
    EXPECT_EQ(Across(helmet->transform().position()), helmet->Get<Collider>());
    EXPECT_EQ(Across(Centre(bones[5])), armR->Get<Collider>());
    // Then a leg: the rest are still met, each as itself.
    world.Destroy(*legL);
    Frames(1);
    for (const Bone& bone : Bones()) {
        SCOPED_TRACE(bone.name);
        if (bone.object == armL || bone.object == legL) continue;
        EXPECT_EQ(Across(Centre(bone)), bone.object->Get<Collider>());
    }
    EXPECT_EQ(Across({-0.1f, 0.5f, 0}), nullptr);
}

TEST_F(FigureTest, ABoneMovedToAnotherLayerIsMetOnThatLayerOnly) {
    Figure({0, 0, 0});
    Frames(2);
    const Bone arm{"arm L", armL, {0, -0.2f, 0}};
    armL->layer(Layer("Debris"));
    Frames(1);
    EXPECT_EQ(Across(Centre(arm)), nullptr);
    const Vec3 forward = root->transform().forward();
    const auto onDebris = physics().Raycast(Centre(arm) - forward * 5.0f, forward, 10.0f, platform::Layers::Mask({"Debris"}));
    ASSERT_TRUE(onDebris);
    EXPECT_EQ(onDebris->collider, armL->Get<Collider>());
    for (const Bone& bone : Bones()) {
        SCOPED_TRACE(bone.name);
        if (bone.object == armL) continue;
        EXPECT_EQ(Across(Centre(bone)), bone.object->Get<Collider>());
    }
    // Player shots do not meet debris: one through the arm and the spine enters the spine only.
    SceneObject& shot = Shot({-5, 1.3f, 0}, {60, 0, 0});
    auto& shotCalls = shot.Add<ContactRecorder>();
    Seconds(0.5f);
    EXPECT_EQ(shotCalls.triggers, (std::vector<Collider*>{spine->Get<Collider>(), armR->Get<Collider>()}));
    // Back on its figure's layer: met there again, where it has moved to meanwhile.
    armL->layer(Layer("Enemy"));
    armL->transform().localRotation(platform::AngleAxis(-90, {0, 0, 1}));
    Frames(1);
    EXPECT_EQ(Across(Centre(arm)), armL->Get<Collider>());
}

TEST_F(FigureTest, AFigureGoingLimpFallsOntoTheGroundInOnePiece) {
    struct Case {
        const char* name;
        bool fromItsHit;  // let go inside the step, by the shot's entry into its spine
    };
    for (const Case c : {Case{"between steps", false}, Case{"from the hit, inside the step", true}}) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        Frames(1);
        Ground();
        Figure({0, 0.3f, 0});
        Frames(2);
        if (c.fromItsHit) {
            spine->Add<OnEntry>().handler = [this] { Limp(); };
            Shot({0, 1.6f, -5}, {0, 0, 60});
        } else {
            Limp();
        }
        Seconds(3.0f);
        for (const Bone& bone : Bones()) {
            SCOPED_TRACE(bone.name);
            const Vec3 at = Centre(bone);
            EXPECT_GT(at.y, -0.02f);  // on the ground, not through it
            EXPECT_LT(at.y, 1.0f);    // fallen
            EXPECT_LT(glm::length(at - Centre(Bones()[0])), 1.4f);  // held together by its joints
            EXPECT_FALSE(bone.object->Get<Collider>()->isTrigger());
            // Solid now, in its own body: a ray from above meets it or a bone lying over it.
            const auto hit = physics().Raycast(at + Vec3{0, 3, 0}, {0, -1, 0}, 3.5f, platform::Layers::Mask({"Enemy"}));
            ASSERT_TRUE(hit);
            EXPECT_TRUE(hit->collider->attachedRigidbody() && !hit->collider->attachedRigidbody()->isKinematic());
        }
    }
}

// A bone left out of Bullet's world while it stands (kinematic, holding only a trigger) goes limp
// from where its animation last put it, at rest and awake: it falls just as a bone of the same
// figure kept in the world does (here kept by a solid collider on each bone).
TEST_F(FigureTest, AFigureGoingLimpFromWhereItStoodFallsAsOneKeptInTheWorldDoes) {
    for (const int walked : {20, 0}) {  // frames walked and waving an arm, as its animation moves it
        SCOPED_TRACE(walked ? "after walking" : "standing still");
        world.DestroySceneObjects();
        Frames(1);
        Figure({-3, 4, 0});
        const std::vector<Bone> parked = Bones();
        SceneObject* parkedRoot = root;
        Figure({3, 4, 0});
        const std::vector<Bone> kept = Bones();
        SceneObject* keptRoot = root;
        for (const Bone& bone : kept) bone.object->Get<Collider>()->isTrigger(false);
        Frames(2);
        for (int frame = 1; frame <= walked; ++frame) {
            for (SceneObject* r : {parkedRoot, keptRoot}) r->transform().position(r->transform().position() + Vec3{0, 0, 0.05f});
            for (const std::vector<Bone>* bones : {&parked, &kept}) {
                (*bones)[4].object->transform().localRotation(platform::Euler(3.0f * static_cast<float>(frame), 0, 0));
            }
            Frames(1);
        }
        for (const Bone& bone : parked) {
            bone.object->Get<Rigidbody>()->isKinematic(false);
            bone.object->Get<Collider>()->isTrigger(false);
        }
        for (const Bone& bone : kept) bone.object->Get<Rigidbody>()->isKinematic(false);
        std::vector<Vec3> start;
        for (const Bone& bone : parked) start.push_back(Centre(bone));
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            for (std::size_t i = 0; i < parked.size(); ++i) {
                SCOPED_TRACE(std::string(parked[i].name) + " after " + std::to_string(frame + 1) + " frames");
                const Rigidbody& a = *parked[i].object->Get<Rigidbody>();
                const Rigidbody& b = *kept[i].object->Get<Rigidbody>();
                EXPECT_LT(glm::length(Centre(parked[i]) - Centre(kept[i]) - Vec3{-6, 0, 0}), 1e-3f);
                EXPECT_LT(glm::length(a.velocity() - b.velocity()), 1e-2f);
                EXPECT_LT(glm::length(a.angularVelocity() - b.angularVelocity()), 1e-1f);
                EXPECT_EQ(a.IsSleeping(), b.IsSleeping());
                if (frame == 0) {
                    EXPECT_LT(glm::length(Centre(parked[i]) - start[i]), 0.05f);  // from where it stood, not a jump
                    EXPECT_FALSE(a.IsSleeping());
                }
            }
        }
        EXPECT_LT(Centre(parked[0]).y, start[0].y - 0.5f);  // it did fall
    }
}

// The physics places each bone from its parent's fresh pose and keeps what it placed: frame after
// frame, with some bones moving and some still, every bone's box is drawn where a plain reading of
// its object's pose puts it, and the figure's bounds hold every bone's far corners.
TEST_F(FigureTest, EveryBoneIsWhereItsObjectIsFrameAfterFrameAsSomeMoveAndSomeStandStill) {
    world.time().fixedFrameSeconds(platform::Time::kFixedStepSeconds);  // one physics step a frame
    Figure({2, 0, -1}, 25);
    Frames(2);
    for (int frame = 1; frame <= 24; ++frame) {
        const auto f = static_cast<float>(frame);
        // Walking and turning for the first frames, then only breathing and waving.
        if (frame <= 8) {
            root->transform().position(root->transform().position() + Vec3{0.03f, 0, 0.05f});
            root->transform().rotation(platform::Euler(0, 25 + 4 * f, 0));
        }
        spine->transform().localRotation(platform::Euler(2 * std::sin(f), 0, 0));
        if (frame % 3 == 0) armR->transform().localRotation(platform::Euler(0, 0, 6 * f));  // moves every third frame
        if (frame == 12) legL->transform().localPosition({-0.12f, -0.1f, 0.02f});
        Frames(1);
        LineEnds drawn;
        physics().DrawColliders(drawn);
        for (const Bone& bone : Bones()) {
            SCOPED_TRACE(std::string(bone.name) + " in frame " + std::to_string(frame));
            const platform::Transform& t = bone.object->transform();
            const Vec3 half = bone.object->Get<platform::BoxCollider>()->size() * 0.5f;
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
                const Vec3 expected = t.position() + t.rotation() * (bone.centre + half * sign);
                const bool found = std::any_of(drawn.ends.begin(), drawn.ends.end(),
                                               [&](Vec3 end) { return glm::length(end - expected) < 2e-5f; });
                EXPECT_TRUE(found) << "corner " << corner;
                // Just inside the corner: met by an overlap only if the figure's bounds reach it.
                const Vec3 inside = t.position() + t.rotation() * (bone.centre + (half - Vec3{0.01f}) * sign);
                const std::vector<Collider*> touching =
                    physics().OverlapSphere(inside, 0.005f, platform::Layers::Mask({"Enemy"}));
                EXPECT_NE(std::find(touching.begin(), touching.end(), bone.object->Get<Collider>()), touching.end())
                    << "corner " << corner;
            }
        }
    }
}

}  // namespace
}  // namespace gyre::testing
