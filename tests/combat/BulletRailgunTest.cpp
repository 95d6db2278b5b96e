/*
 * Drives a railgun slug by hand to check its damage interval, its end at the ground and its
 * motion. Contacts are built and sent directly through Touch, so they don't depend on the physics
 * step finding an overlap. Frames then advances the clock that the interval and the movement run
 * on.
 */
#include "combat/BulletRailgun.h"

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "platform/physics/Contact.h"

namespace gyre::testing {
namespace {

class BulletRailgunTest : public CombatTest {
protected:
    static void Touch(Bullet& slug, platform::Collider& other, platform::Vec3 at) {
        platform::Contact contact;
        contact.collider = &other;
        contact.pointCount = 1;
        contact.points[0].point = at;
        platform::World::SendContact(slug, contact);
    }
};

TEST_F(BulletRailgunTest, DamagesOncePerIntervalAndPassesThrough) {
    EnemyTarget& a = Vehicle({0, 0, 0});
    EnemyTarget& b = Vehicle({0, 0, 30});
    Frames(1);
    auto& slug = Projectile<BulletRailgun>({0, 0, 0}, 20, 1, 1);
    // With no speed the slug stays where the test puts it, so only the moves written here bring it
    // near a target.
    slug.speed = 0;
    Touch(slug, *a.Get<platform::BoxCollider>(), {0, 0, 0});
    slug.transform().position({0, 0, 30});
    Frames(3);  // 0.05 s: still inside the interval
    Touch(slug, *b.Get<platform::BoxCollider>(), {0, 0, 30});
    EXPECT_EQ(a.HP(), 80);
    EXPECT_EQ(b.HP(), 100);
    EXPECT_FALSE(slug.destroyed);
    // 3 + 4 frames at 60 a second make about 0.117 s since the first hit, so the same touch that
    // left b at 100 now takes 20.
    Frames(4);  // past 0.1 s
    Touch(slug, *b.Get<platform::BoxCollider>(), {0, 0, 30});
    EXPECT_EQ(b.HP(), 80);
}

TEST_F(BulletRailgunTest, EndsAtTheGroundAfterALastHit) {
    EnemyTarget& truck = Vehicle({0, 0, 0});
    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.layer(Layer("Ground"));
    auto& floor = ground.Add<platform::BoxCollider>();
    floor.size({50, 1, 50});
    Frames(1);
    auto& slug = Projectile<BulletRailgun>({0, 0, 0}, 20, 2, 1);
    slug.speed = 0;
    // The contact names the floor, not the truck; the truck loses its 20 because it stands within
    // the kill radius of 2.
    Touch(slug, floor, {0, 0, 0});
    EXPECT_TRUE(slug.destroyed);
    EXPECT_EQ(truck.HP(), 80);  // the ground contact still destroyed what was near
}

TEST_F(BulletRailgunTest, MovesByItsSpeedEachFrame) {
    Frames(1);
    auto& slug = Projectile<BulletRailgun>({0, 0, 0});
    slug.speed = 60;
    slug.transform().rotation(platform::LookRotation(platform::Vec3{0, 0, 1}));
    Frames(6);
    EXPECT_NEAR(slug.transform().position().z, 6, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
