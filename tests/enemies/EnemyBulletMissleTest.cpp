/*
 * Launches missiles at the aircraft in a level and checks how they fly, explode and get shot down.
 * Launch writes a template with the given fields and spawns it facing the aircraft, and FlyOut
 * steps until the missile is gone. A missile either explodes at its fuse distance and costs the
 * player hit points, or loses its own hit points first and vanishes without damage. The tests tell
 * the two apart by the player's hit points and the explosion object.
 */
#include "enemies/EnemyBulletMissle.h"

#include <gtest/gtest.h>

#include "EnemyTemplates.h"
#include "LevelScene.h"
#include "combat/Bullet.h"
#include "effects/FXUtils.h"
#include "enemies/EnemyTarget.h"
#include "enemies/TemplateSpawn.h"
#include "platform/math/Rotation.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/VirtualCameraBrain.h"
#include "platform/store/Settings.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class EnemyBulletMissleTest : public LevelScene {
protected:
    EnemyBulletMissleTest() {
        Level({0, 20, 40});
        PlayerManager::currentHP(500);
        PlayerManager::currentShieldCount(2);
    }
    // Writing content drops the loaded records, so it happens before anything plays.
    EnemyBulletMissle& Launch(const std::string& fields, platform::Vec3 at = {0, 20, 0}) {
        // Writes only when the fields differ from the last launch, and remembers them in the same
        // step.
        if (fields != written_) WriteEnemyMissle(folder, written_ = fields);
        platform::SceneObject* o = SpawnTemplate(world, platform::TemplateRef("PF Test Missle"), at,
                                                 platform::LookRotation(Aircraft().position() - at));
        return *o->Get<EnemyBulletMissle>();
    }
    // Steps until the missile is gone, at most `seconds`.
    void FlyOut(platform::Ref<platform::SceneObject> missle, float seconds) {
        // Running out of time ends the loop quietly, so callers check the reference or the damage
        // afterwards.
        for (int i = 0; i < static_cast<int>(seconds * 60) && missle; ++i) Frames(1);
    }

private:
    std::string written_;
};

TEST_F(EnemyBulletMissleTest, ReachingItsFuseTakesTheFullScaledDamageDespiteShields) {
    struct Case {
        int stage;
        float hpLeft;
    };
    // Damage 10 costs 10 hit points at stage 0 and 15 at stage 100, and uses up no shield.
    for (const Case c : {Case{0, 490}, Case{100, 485}}) {
        PlayerManager::currentHP(500);
        platform::Settings::Current().SetInt(LevelManager::currentStageIdKey, c.stage);
        EnemyBulletMissle& m = Launch(R"("damage": 10, "speed": 40, "startSpeed": 40, "dirLerp": 5, "explodeDis": 2)");
        platform::Ref<platform::SceneObject> missle(m.object());
        FlyOut(missle, 5);
        EXPECT_FALSE(missle);
        EXPECT_FLOAT_EQ(PlayerManager::currentHP(), c.hpLeft) << "stage " << c.stage;
        EXPECT_EQ(PlayerManager::currentShieldCount(), 2);
        platform::SceneObject* boom = world.FindRoot("Test Boom");
        ASSERT_NE(boom, nullptr);
        // The fuse distance of 2 plus a frame of flight, 40 / 60 = 0.67, stays under 3.
        EXPECT_LT(glm::length(boom->transform().position() - Aircraft().position()), 3);
        // Cleared away so that the next case cannot find this explosion by name.
        world.Destroy(*boom);
        Frames(1);
    }
}

TEST_F(EnemyBulletMissleTest, TheShippedMissileShakesTheCameraAsItExplodes) {
    const platform::Vec3 at{0, 20, 20};
    platform::SceneObject* o = SpawnTemplate(world, platform::TemplateRef("PF Enemy Missle"), at,
                                             platform::LookRotation(Aircraft().position() - at));
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->Get<platform::ImpulseSource>(), nullptr);
    auto& brain = world.Service<platform::VirtualCameraBrain>();
    const int before = brain.activeImpulses();
    const float hp = PlayerManager::currentHP();
    // Stops on the frame the missile goes, so the impulse is counted while it is still active.
    FlyOut(platform::Ref<platform::SceneObject>(*o), 10);
    EXPECT_LT(PlayerManager::currentHP(), hp);  // it reached the aircraft and went off
    EXPECT_EQ(brain.activeImpulses(), before + 1);
}

TEST_F(EnemyBulletMissleTest, AShotDownMissileNeverDamagesAndLeavesItsExhaustToFade) {
    EnemyBulletMissle& m = Launch(R"("damage": 10, "speed": 5, "startSpeed": 5, "explodeDis": 1)");
    platform::Ref<platform::SceneObject> missle(m.object());
    Frames(10);
    // A reference of the test's own, as the missile and its jetFx are gone by the time the exhaust
    // is checked.
    platform::Ref<FXUtils> jet(m.jetFx);
    ASSERT_TRUE(jet);
    EnemyTarget* target = m.object().Get<EnemyTarget>();
    target->HP(target->HP() - 20);  // the player's hit
    EXPECT_TRUE(m.destroyed);
    // The missile already counts as destroyed, so this must do nothing: no damage and no explosion
    // object.
    m.Explode();  // touching the aircraft in the same frame
    EXPECT_FLOAT_EQ(PlayerManager::currentHP(), 500);
    EXPECT_EQ(world.FindRoot("Test Boom"), nullptr);
    const platform::Vec3 jetAt = jet->transform().position();
    Frames(1);
    EXPECT_FALSE(missle);
    ASSERT_TRUE(jet);
    EXPECT_EQ(jet->transform().parent(), nullptr);
    EXPECT_FALSE(jet->IsPlaying());
    EXPECT_EQ(jet->transform().position(), jetAt);
    Seconds(1.1f);
    EXPECT_FALSE(jet);
    EXPECT_EQ(GameManager::instance->VehicleDestroyCount(), 0);
}

TEST_F(EnemyBulletMissleTest, APlayerProjectileNearItShootsItDownThroughItsTargetLayer) {
    EnemyBulletMissle& m = Launch(R"("damage": 10, "speed": 5, "startSpeed": 5, "explodeDis": 1)");
    platform::Ref<platform::SceneObject> missle(m.object());
    Frames(5);
    platform::SceneObject& shot = world.CreateObject("Shot");
    Bullet& bullet = shot.Add<Bullet>();
    bullet.damage = 12;  // more than the missile's 5 hit points
    bullet.killRadius = 1;
    // Called directly, without a flight. The point is 0.5 from the missile, inside the kill radius
    // of 1.
    bullet.OnHit(m.transform().position() + platform::Vec3{0.5f, 0, 0});
    EXPECT_TRUE(m.destroyed);
    Seconds(3);
    EXPECT_FALSE(missle);
    EXPECT_FLOAT_EQ(PlayerManager::currentHP(), 500);
}

TEST_F(EnemyBulletMissleTest, AnOffsetAimPointIsWhereItExplodesAndItStillDealsFullDamage) {
    // The aim point lies 6 units ahead of the aircraft, against its right axis.
    EnemyBulletMissle& m = Launch(R"("damage": 10, "speed": 30, "startSpeed": 30, "dirLerp": 5, "explodeDis": 1,
                                     "aimForward": 6)");
    platform::Ref<platform::SceneObject> missle(m.object());
    FlyOut(missle, 5);
    ASSERT_FALSE(missle);
    const platform::Vec3 aim = Aircraft().position() - Aircraft().right() * 6.0f;
    const platform::Vec3 boom = world.FindRoot("Test Boom")->transform().position();
    // Fuse distance 1 plus a frame of flight, 30 / 60 = 0.5. The aim point is 6 from the aircraft,
    // so the explosion must be more than 6 - 1.5 = 4.5 away from it.
    EXPECT_LT(glm::length(boom - aim), 1.5f);
    EXPECT_GT(glm::length(boom - Aircraft().position()), 4.5f);
    EXPECT_FLOAT_EQ(PlayerManager::currentHP(), 490);
}

TEST_F(EnemyBulletMissleTest, SpeedsUpFromItsStartSpeedAndNeverSetsOffBeforeItsFirstStep) {
    EnemyBulletMissle& m = Launch(R"("speed": 20, "startSpeed": 2, "acc": 60, "explodeDis": 0.5)");
    EXPECT_EQ(m.object().Get<platform::Rigidbody>()->velocity(), (platform::Vec3{0, 0, 0}));
    Frames(1);
    // One frame adds 60 / 60 = 1 to the start speed of 2.
    EXPECT_NEAR(m.curSpeed, 3, 1e-4);
    Seconds(1);
    // Speed stops growing once it reaches 20, and may pass it by less than one step of 1.
    EXPECT_GE(m.curSpeed, 20);
    EXPECT_LT(m.curSpeed, 21);
}

}  // namespace
}  // namespace gyre::testing
