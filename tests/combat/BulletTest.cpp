/*
 * Checks what a plain bullet does to soldiers, vehicles and building pieces around its hit point,
 * and how it starts and ends. The area tests call OnHit directly with a chosen point, which leaves
 * contact handling out of them. The contact test goes through SendContact instead, and the launch
 * test lets a real body run for a frame. Targets get a frame in the world before the hit.
 */
#include "combat/Bullet.h"

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/destructibles/Building.h"
#include "platform/physics/Contact.h"

namespace gyre::testing {
namespace {

class BulletTest : public CombatTest {};

TEST_F(BulletTest, KillsEverySoldierInRangeAndDamagesOneVehicle) {
    // Distances from the hit are 1, about 1.41 and 2, all inside the default kill radius of 3; the
    // soldier at 8 is outside it.
    Enemy* soldiers[] = {&Soldier({1, 0, 0}), &Soldier({-1, 0, 1}), &Soldier({0, 0, -2})};
    Enemy& far = Soldier({8, 0, 0});
    EnemyTarget& first = Vehicle({2, 0, 0});
    EnemyTarget& second = Vehicle({-2, 0, 0});
    Frames(1);
    Projectile({0, 0, 0}, 30).OnHit({0, 0, 0});
    for (Enemy* soldier : soldiers) EXPECT_TRUE(soldier->IsDead());
    EXPECT_FALSE(far.IsDead());
    EXPECT_EQ(level->EnemyKillCount(), 3);
    // Both trucks are equally far away, so the test leaves open which one is struck. The sum of
    // 170 shows that 30 was taken once: 200 - 30.
    EXPECT_EQ((first.HP() < 100) + (second.HP() < 100), 1);
    EXPECT_EQ(first.HP() + second.HP(), 170);
}

TEST_F(BulletTest, BreakChanceZeroLeavesBuildingsButStillKills) {
    Enemy& soldier = Soldier({1, 0, 0});
    platform::SceneObject& piece = Piece({0, 0.5f, 0});
    Frames(1);
    Bullet& bullet = Projectile({0, 0, 0});
    bullet.breakChance = 0;
    bullet.OnHit({0, 0, 0});
    EXPECT_TRUE(soldier.IsDead());
    EXPECT_EQ(piece.layer(), Layer("Building"));
    // An unbroken piece keeps all three: its layer, its kinematic body and its place at the root.
    EXPECT_TRUE(piece.Get<platform::Rigidbody>()->isKinematic());
    EXPECT_EQ(piece.parent(), nullptr);
}

TEST_F(BulletTest, PiecesInRangeBreakLooseIntoTheDebrisArea) {
    platform::SceneObject& near = Piece({0, 0.5f, 0});
    platform::SceneObject& far = Piece({0, 0.5f, 9});
    Frames(1);
    Projectile({0, 0, 0}).OnHit({0, 0, 0});
    EXPECT_EQ(near.layer(), Layer("Debris"));
    EXPECT_FALSE(near.Get<platform::Rigidbody>()->isKinematic());
    EXPECT_EQ(near.parent(), debrisArea);
    EXPECT_EQ(far.layer(), Layer("Building"));
}

TEST_F(BulletTest, EndsAtItsFirstContactAndIgnoresLaterOnes) {
    EnemyTarget& truck = Vehicle({0, 0, 0});
    Frames(1);
    Bullet& bullet = Projectile({0, 0, 0}, 10);
    platform::Contact contact;
    contact.collider = truck.Get<platform::BoxCollider>();
    contact.pointCount = 1;
    contact.points[0].point = {0, 0.5f, 0};
    platform::World::SendContact(bullet, contact);
    // A second round of damage would leave the truck at 80 instead of 90.
    platform::World::SendContact(bullet, contact);  // same frame, already ended
    EXPECT_TRUE(bullet.destroyed);
    EXPECT_TRUE(bullet.object().IsDestroying());
    EXPECT_EQ(truck.HP(), 90);
}

TEST_F(BulletTest, SetsOffAlongItsForwardDirection) {
    platform::SceneObject& o = world.CreateObject("Bullet");
    o.transform().rotation(platform::LookRotation(platform::Vec3{1, 0, 0}));
    // Built by hand because Projectile adds no Rigidbody, and the launch speed is read from one.
    // The rotation is set before the first frame, when the bullet takes its direction.
    auto& body = o.Add<platform::Rigidbody>();
    body.useGravity(false);
    o.Add<platform::SphereCollider>().radius(0.1f);
    o.Add<Bullet>().speed = 50;
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 50, 1e-3f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
