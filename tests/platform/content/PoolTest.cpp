#include "platform/content/Pool.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/content/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace gyre::testing {
namespace {

using platform::Pool;
using platform::Vec3;

class PoolTest : public TestWorld {
protected:
    PoolTest() {
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        content.Write("templates/PF Shot.json", R"({"name": "Shot", "components": [
            {"type": "Rigidbody", "useGravity": false, "collisionDetectionMode": "Swept"},
            {"type": "SphereCollider", "radius": 0.5}], "children": [{"name": "Tracer"}]})");
    }
    platform::SceneObject* Spawn(Vec3 at) {
        auto made = Pool::Of(world).Spawn("PF Shot", at, platform::kIdentityQuat);
        EXPECT_TRUE(made) << (made ? "" : made.error().Message());
        return made ? made.value() : nullptr;
    }
    ContentFolder content;
};

TEST_F(PoolTest, AGivenBackObjectIsTakenAgainPlacedAnewWithItsBodyInTheSimulation) {
    platform::SceneObject* first = Spawn({0, 0, 0});
    ASSERT_NE(first, nullptr);
    Frames(1);
    const std::size_t objects = world.ObjectCount();
    Pool::Of(world).Release(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Pool::Of(world).IdleCount("PF Shot"), 1u);
    auto& physics = world.Service<platform::PhysicsWorld>();
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}).has_value());  // out of the simulation while idle
    Pool::Of(world).Release(*first);  // twice: still one waiting
    EXPECT_EQ(Pool::Of(world).IdleCount("PF Shot"), 1u);

    platform::SceneObject* again = Spawn({10, 0, 0});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(Pool::Of(world).IdleCount("PF Shot"), 0u);
    const auto hit = physics.Raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->object(), again);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    // A second one while the first is out is a new object.
    platform::SceneObject* second = Spawn({20, 0, 0});
    EXPECT_NE(second, first);
    Frames(1);
    EXPECT_EQ(world.ObjectCount(), objects + 2);  // the new root and its child
}

TEST_F(PoolTest, ObjectsNotFromThePoolAreDestroyedAndOnesDestroyedWhileIdleAreNotHandedOut) {
    platform::SceneObject& plain = world.CreateObject("Plain");
    platform::Ref<platform::SceneObject> plainRef(plain);
    Pool::Of(world).Release(plain);
    Frames(1);
    EXPECT_FALSE(plainRef);

    platform::SceneObject* shot = Spawn({0, 0, 0});
    ASSERT_NE(shot, nullptr);
    Pool::Of(world).Release(*shot);
    platform::Ref<platform::SceneObject> idle(shot);
    world.DestroySceneObjects();  // a scene change takes the idle ones too
    Frames(1);
    EXPECT_FALSE(idle);
    platform::SceneObject* fresh = Spawn({0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_FALSE(Pool::Of(world).Spawn("PF Missing", {0, 0, 0}, platform::kIdentityQuat));
}

// A part of a pooled object given back on its own (a nested effect that ended first) is only put
// aside: the object keeps it, and it is active again when the object is next taken.
TEST_F(PoolTest, APartGivenBackWaitsWithItsObjectAndComesBackWithIt) {
    platform::SceneObject* shot = Spawn({0, 0, 0});
    ASSERT_NE(shot, nullptr);
    platform::SceneObject& tracer = shot->transform().children().front()->object();
    EXPECT_TRUE(Pool::InPooled(tracer));
    EXPECT_FALSE(Pool::Pooled(tracer));
    Frames(1);
    Pool::Of(world).Release(tracer);
    Pool::Of(world).Release(tracer);  // twice: still only put aside
    Frames(1);
    EXPECT_FALSE(tracer.IsDestroying());
    EXPECT_FALSE(tracer.activeSelf());
    EXPECT_EQ(&tracer.transform().parent()->object(), shot);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(Pool::Of(world).IdleCount("PF Shot"), 0u);

    Pool::Of(world).Release(*shot);
    EXPECT_EQ(Spawn({5, 0, 0}), shot);
    EXPECT_TRUE(tracer.activeSelf());
    EXPECT_EQ(&tracer.transform().parent()->object(), shot);
    // An object of no pool given back is destroyed, whatever it holds.
    platform::SceneObject& loose = world.CreateObject("Loose");
    EXPECT_FALSE(Pool::InPooled(loose));
    Pool::Of(world).Release(loose);
    EXPECT_TRUE(loose.IsDestroying());
}

}  // namespace
}  // namespace gyre::testing
