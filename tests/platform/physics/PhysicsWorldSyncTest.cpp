// Changes made to colliders and bodies in the middle of contact handling: the next query sees
// them, the next steps move what they made dynamic, and what went leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"

namespace gyre::testing {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Layers;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

// Runs its work once, in the first contact its object is told of.
class OnFirstContact : public platform::Component {
public:
    std::function<void()> work;

protected:
    void OnContact(const platform::Contact&) override {
        if (!work) return;
        auto run = std::move(work);
        work = nullptr;
        run();
    }
};

class PhysicsWorldSyncTest : public PhysicsScene {
protected:
    PhysicsWorldSyncTest() { Ground(); }

    // A ball dropped on the ground, each beside the last: `work` runs inside its first contact call.
    OnFirstContact& Drop(std::function<void()> work) {
        SceneObject& ball = Ball("Ball", {-16 + 3 * static_cast<float>(drops_++), 0.7f, -8}, 0.5f);
        ball.Add<Rigidbody>();
        auto& handler = ball.Add<OnFirstContact>();
        handler.work = std::move(work);
        return handler;
    }
    void UntilContact(const OnFirstContact& handler) {
        for (int i = 0; i < 60 && handler.work; ++i) Frames(1);
        ASSERT_FALSE(handler.work) << "the ball never touched the ground";
    }
    // The building collider straight below `at`, or none.
    Collider* Probe(Vec3 at) {
        const auto hit = physics().Raycast(at + Vec3{0, 5, 0}, {0, -1, 0}, 10, Layers::Mask({"Building"}));
        return hit ? hit->collider : nullptr;
    }
    int drops_ = 0;
    SceneObject& Block(const char* name, Vec3 at, bool withBody) {
        SceneObject& o = Box(name, at, {1, 1, 1}, "Building");
        if (withBody) o.Add<Rigidbody>().isKinematic(true);
        return o;
    }
};

TEST_F(PhysicsWorldSyncTest, AChangeMadeBetweenTwoQueriesInAContactCallIsSeenByTheSecond) {
    struct Case {
        const char* what;
        bool withBody;
        std::function<void(SceneObject&)> change;
        Vec3 probe;  // relative to the block
        bool before, after;
    };
    const Case cases[] = {
        {"grown", false, [](SceneObject& o) { o.Get<BoxCollider>()->size({4, 1, 4}); }, {1.5f, 0, 0}, false, true},
        {"shifted by its centre", false, [](SceneObject& o) { o.Get<BoxCollider>()->center({0, 0, 3}); },
         {0, 0, 3}, false, true},
        {"switched off", false, [](SceneObject& o) { o.Get<BoxCollider>()->enabled(false); }, {0, 0, 0}, true, false},
        {"its body gone", true, [](SceneObject& o) { o.Get<Rigidbody>()->enabled(false); }, {0, 0, 0}, true, true},
        {"a second one under its body", true,
         [this](SceneObject& o) {
             SceneObject& part = world.CreateObject("Part", &o.transform());
             part.layer(Layer("Building"));
             part.transform().localPosition({0, 0, 3});
             part.Add<BoxCollider>().size({1, 1, 1});
         },
         {0, 0, 3}, false, true},
        {"carried off by a body", false,
         [this](SceneObject& o) {
             SceneObject& carrier = world.CreateObject("Carrier");
             carrier.transform().position(o.transform().position() + Vec3{0, 0, 4});
             carrier.Add<Rigidbody>().isKinematic(true);
             o.transform().SetParent(&carrier.transform(), false);
             o.transform().localPosition({0, 0, 0});
         },
         {0, 0, 4}, false, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 12;
        const Vec3 at{x, 0.5f, 0};
        SceneObject& block = Block(c.what, at, c.withBody);
        Frames(1);
        bool before = false, after = false;
        UntilContact(Drop([&] {
            before = Probe(at + c.probe) != nullptr;
            c.change(block);
            after = Probe(at + c.probe) != nullptr;
        }));
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
        // And still so once the step after it has run.
        Frames(1);
        EXPECT_EQ(Probe(at + c.probe) != nullptr, c.after);
    }
}

// Bodies set loose, held still or moved under another body in a contact call are moved by the
// next steps as they now are; one carried under a falling body still falls on its own path,
// its parent placed first.
TEST_F(PhysicsWorldSyncTest, BodiesChangedInAContactCallMoveAsTheyNowAre) {
    SceneObject& loose = Block("Loose", {0, 3, 0}, true);
    SceneObject& held = Block("Held", {4, 3, 0}, false);
    held.Add<Rigidbody>().useGravity(false);
    held.Get<Rigidbody>()->velocity({0, -1, 0});
    // The child comes first: only its new depth puts it after its parent.
    SceneObject& child = Block("Child", {12, 3, 0}, false);
    child.Add<Rigidbody>();
    SceneObject& parent = Block("Parent", {8, 3, 0}, false);
    parent.Add<Rigidbody>();
    SceneObject& twin = Block("Twin", {16, 3, 0}, false);
    twin.Add<Rigidbody>();
    Frames(1);
    Vec3 heldAt{0};
    UntilContact(Drop([&] {
        loose.Get<Rigidbody>()->isKinematic(false);
        held.Get<Rigidbody>()->isKinematic(true);
        heldAt = held.transform().position();
        child.transform().SetParent(&parent.transform(), true);
    }));
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        ASSERT_NEAR(child.transform().position().y, twin.transform().position().y, 1e-4f) << "frame " << i;
    }
    EXPECT_LT(loose.transform().position().y, 2.9f);
    EXPECT_EQ(held.transform().position(), heldAt);
    EXPECT_LT(parent.transform().position().y, 2.5f);
    EXPECT_LT(child.transform().position().y, 2.5f);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f);
}

// A collider and body changed over and over in one contact call, then switched off or
// destroyed, are gone for good: no later sync brings any part of them back.
TEST_F(PhysicsWorldSyncTest, ManyChangesThenLeavingInAContactCallLeaveNothingBehind) {
    const bool destroyed[] = {false, true};
    float x = 0;
    for (const bool destroy : destroyed) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        x += 12;
        const Vec3 at{x, 0.5f, 0};
        Frames(1);
        const std::size_t colliders = physics().ColliderCount();
        const std::size_t bodies = physics().BodyCount();
        SceneObject& block = Block("Block", at, true);
        SceneObject& other = world.CreateObject("Other");
        other.transform().position(at + Vec3{0, 0, 2});
        Frames(1);
        UntilContact(Drop([&] {
            // Each query syncs the changes before it; the last ones are still waiting when it goes.
            for (int i = 0; i < 20; ++i) {
                ASSERT_NE(Probe(at), nullptr) << "change " << i;
                block.Get<BoxCollider>()->size(Vec3{1.0f + 0.1f * static_cast<float>(i)});
                block.Get<BoxCollider>()->center({0, 0, 0.05f * static_cast<float>(i)});
                block.Get<BoxCollider>()->isTrigger(i % 2 == 0);
                block.Get<Rigidbody>()->mass(1.0f + static_cast<float>(i));
                block.Get<Rigidbody>()->isKinematic(i % 3 != 0);
                block.transform().SetParent(i % 2 ? &other.transform() : nullptr, true);
            }
            if (destroy) {
                world.Destroy(block);
            } else {
                block.SetActive(false);
            }
        }));
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            ASSERT_EQ(Probe(at), nullptr) << "frame " << i;
        }
        // The ball stays; the block and its body are no longer counted.
        EXPECT_EQ(physics().ColliderCount(), colliders + 1);
        EXPECT_EQ(physics().BodyCount(), bodies + 1);
    }
}

}  // namespace
}  // namespace gyre::testing
