/*
 * Checks both outcomes of a laser's ray: a hit deals its damage and ends the laser at once, while
 * a miss leaves it in the world.
 */
#include "combat/BulletLaser.h"

#include <gtest/gtest.h>

#include "CombatTest.h"

namespace gyre::testing {
namespace {

class BulletLaserTest : public CombatTest {};

TEST_F(BulletLaserTest, HitsWhereItsRayMeetsSomethingInItsFirstStep) {
    EnemyTarget& truck = Vehicle({0, 0, 20});
    Frames(1);
    // Held by Ref because the laser is gone after one frame, and a plain reference would then
    // dangle.
    const platform::Ref<BulletLaser> laser = &Projectile<BulletLaser>({0, 0, 0}, 25, 2);
    Frames(1);
    EXPECT_FALSE(laser);  // ended in its start step, removed at the end of the frame
    EXPECT_EQ(truck.HP(), 75);
}

TEST_F(BulletLaserTest, AMissStaysForItsTemplateToRemove) {
    Frames(1);
    auto& laser = Projectile<BulletLaser>({0, 0, 0});
    laser.transform().rotation(platform::LookRotation(platform::Vec3{0, 1, 0}, platform::Vec3{0, 0, 1}));
    Frames(2);
    EXPECT_FALSE(laser.destroyed);
    EXPECT_FALSE(laser.object().IsDestroying());
}

}  // namespace
}  // namespace gyre::testing
