/*
 * Fires a bullet template into a test world and checks its flight, facing, removal, damage scale
 * and the reading of its speed. The fixture writes the template into the content folder first,
 * because Shoot spawns it by name, with its forward axis turned to the wanted direction. The tests
 * then step frames or seconds and read the transform, going through a Ref where the object may
 * already be gone.
 */
#include "enemies/EnemyBullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTemplates.h"
#include "LevelScene.h"
#include "enemies/TemplateSpawn.h"
#include "platform/math/Rotation.h"
#include "platform/store/Settings.h"

namespace gyre::testing {
namespace {

class EnemyBulletTest : public LevelScene {
protected:
    EnemyBulletTest() { WriteEnemyBullet(folder, 50); }
    platform::SceneObject& Shoot(platform::Vec3 direction) {
        return *SpawnTemplate(world, platform::TemplateRef("PF Test Bullet"), {0, 1, 0}, platform::LookRotation(direction));
    }
};

TEST_F(EnemyBulletTest, FliesAlongItsForwardAtItsSpeedAndGoesAfterItsLifetime) {
    // The Ref turns false once the bullet is destroyed, so the last check can ask about it without
    // touching a dead object.
    platform::Ref<platform::SceneObject> bullet(Shoot({1, 0, 0}));
    Seconds(1);
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->transform().position().x, 50, 2);
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), platform::Vec3{1, 0, 0}), 1, 1e-4);
    // The bullet must still exist at 1 + 0.9 = 1.9 s and be gone at 2.1 s, which puts its lifetime
    // between the two.
    Seconds(0.9f);
    EXPECT_TRUE(bullet);
    Seconds(0.2f);
    EXPECT_FALSE(bullet);
}

TEST_F(EnemyBulletTest, TurnsWithItsPathUnderGravity) {
    platform::SceneObject& o = Shoot({1, 0, 0});
    o.Get<platform::Rigidbody>()->useGravity(true);
    Seconds(1);
    EXPECT_LT(o.transform().forward().y, -0.1f);
}

TEST_F(EnemyBulletTest, FacesItsFlightAgainWhenItsVelocityChanges) {
    struct Case {
        const char* name;
        bool wall;                    // a slanted wall ahead it slides along
        platform::Vec3 turnedTo;      // else a velocity a script gives it mid-flight
        platform::Vec3 facing;
    };
    const float side = std::sqrt(0.5f);
    for (const Case c : {Case{"turned by a script", false, {0, 0, 30}, {0, 0, 1}},
                         Case{"turned back by a script", false, {-30, 0, 0}, {-1, 0, 0}},
                         Case{"sliding along a wall it met", true, {}, {side, 0, side}}}) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        Frames(1);
        if (c.wall) {
            platform::SceneObject& wall = world.CreateObject("Wall");
            wall.transform().position({10, 1, 0});
            // Turned by -45 degrees about y, the wall's long x side runs along (side, 0, side), so
            // a bullet flying along +x is led off towards +z as well.
            wall.transform().rotation(glm::angleAxis(glm::radians(-45.0f), platform::Vec3{0, 1, 0}));
            wall.Add<platform::BoxCollider>().size({20, 4, 0.2f});
        }
        platform::SceneObject& o = Shoot({1, 0, 0});
        // Swept, as the shipped bullet flies: met walls turn its flight along them.
        o.Get<platform::Rigidbody>()->mass(0.05f);
        o.Get<platform::Rigidbody>()->collisionDetectionMode(platform::CollisionDetectionMode::Swept);
        Frames(5);  // flying straight a while, facing its flight
        EXPECT_NEAR(glm::dot(o.transform().forward(), platform::Vec3{1, 0, 0}), 1, 1e-4);
        if (!c.wall) o.Get<platform::Rigidbody>()->velocity(c.turnedTo);
        Seconds(0.4f);
        EXPECT_NEAR(glm::dot(o.transform().forward(), c.facing), 1, 1e-3);
    }
}

TEST_F(EnemyBulletTest, DestroyRemovesItAtTheEndOfTheFrame) {
    platform::SceneObject& o = Shoot({0, 0, 1});
    platform::Ref<platform::SceneObject> bullet(o);
    Frames(1);
    o.Get<EnemyBullet>()->Destroy();
    // Right after the call the component may still be reachable, but then its object must be
    // marked as going; the next frame drops it.
    EXPECT_TRUE(o.Get<EnemyBullet>() == nullptr || o.IsDestroying());
    Frames(1);
    EXPECT_FALSE(bullet);
}

TEST_F(EnemyBulletTest, DamageGrowsHalfAPercentPerGlobalStage) {
    struct Case {
        int stage;
        float scale;
    };
    // The scale is 1 + 0.005 * stage, so stage 100 gives 1 + 0.5 = 1.5.
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.005f}, Case{100, 1.5f}}) {
        platform::Settings::Current().SetInt(LevelManager::currentStageIdKey, c.stage);
        ASSERT_EQ(LevelManager::globalIndex(), c.stage);
        EXPECT_FLOAT_EQ(EnemyBullet::DamageScale(), c.scale) << "stage " << c.stage;
    }
}

TEST_F(EnemyBulletTest, ATemplatesSpeedIsReadWithoutLaunchingIt) {
    // Comparing the root count before and after shows that reading the speed leaves no spawned
    // bullet in the world.
    const std::size_t roots = world.roots().size();
    EXPECT_EQ(EnemyBullet::SpeedOf(platform::TemplateRef("PF Test Bullet")), 50);
    EXPECT_EQ(EnemyBullet::SpeedOf(platform::TemplateRef("")), 0);
    Frames(1);
    EXPECT_EQ(world.roots().size(), roots);
}

}  // namespace
}  // namespace gyre::testing
