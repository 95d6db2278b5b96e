/*
 * Checks what the level's aircraft does when an enemy projectile touches it: the hit chance, the
 * layer, shields, hit points, the screen's damage marker and the projectile's own end. Each test
 * sets the player's values through PlayerManager, builds a projectile with Bullet and hands it to
 * the aircraft with Touch. No collision has to be simulated, so the outcome can be read right
 * after the call.
 */
#include "core/Patroller.h"

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyBulletMissle.h"
#include "platform/physics/Contact.h"
#include "platform/physics/SphereCollider.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class PatrollerTest : public LevelTest {
protected:
    PatrollerTest() {
        MakeLevel({"Enemy A"});
        // The level's start step runs in this frame, so each test begins with a started level.
        Frames(1);
    }

    // An enemy bullet on `layer` touching the aircraft.
    template <class T = EnemyBullet>
    T& Bullet(int damage = 10, float hitChance = 1, const char* layer = "Bullet Enemy") {
        platform::SceneObject& o = world.CreateObject("Enemy Bullet");
        o.layer(platform::Layers::NameToLayer(layer));
        auto& sphere = o.Add<platform::SphereCollider>();
        sphere.radius(0.1f);
        T& bullet = o.Add<T>();
        bullet.damage = damage;
        bullet.hitChance = hitChance;
        colliders_.push_back(&sphere);
        return bullet;
    }
    // Delivers the contact by hand instead of moving bodies together, so one call is exactly one
    // touch. The bullet must carry a sphere collider, as those made by Bullet do.
    void Touch(EnemyBullet& bullet) {
        platform::Contact contact;
        contact.collider = bullet.Get<platform::SphereCollider>();
        contact.pointCount = 1;
        platform::World::SendContact(*aircraft, contact);
    }

private:
    std::vector<platform::SphereCollider*> colliders_;
};

TEST_F(PatrollerTest, ShieldsAbsorbWholeBulletsBeforeHitPointsGo) {
    PlayerManager::currentHP(500);
    PlayerManager::currentShieldCount(2);
    int markers = 0;
    // The two shields take the first two bullets whole and the third costs 10, so 500 ends at 490.
    // The marker flashes for all three, absorbed or not.
    for (int i = 0; i < 3; ++i) {
        EnemyBullet& bullet = Bullet(10);
        Touch(bullet);
        EXPECT_TRUE(bullet.object().IsDestroying());
        markers += screen.Flashed() ? 1 : 0;
    }
    EXPECT_EQ(PlayerManager::currentShieldCount(), 0);
    EXPECT_EQ(PlayerManager::currentHP(), 490);
    EXPECT_EQ(markers, 3);
}

TEST_F(PatrollerTest, MissedBulletsAreLeftAlone) {
    // Even 400 hits of 1 cannot use these up; reaching zero would restore the hit points and spoil
    // the sum below.
    PlayerManager::currentHP(100000);
    int hits = 0, markers = 0;
    constexpr int kBullets = 400;
    for (int i = 0; i < kBullets; ++i) {
        EnemyBullet& bullet = Bullet(1, 0.25f);
        Touch(bullet);
        hits += bullet.object().IsDestroying() ? 1 : 0;
        markers += screen.Flashed() ? 1 : 0;
    }
    // About one in four hits; the others pass without effect.
    EXPECT_GT(hits, 70);
    // With 400 bullets at 0.25 the mean is 100 hits and the standard deviation about 8.7, so 30
    // either way leaves some 3.5 deviations for chance.
    EXPECT_LT(hits, 130);
    EXPECT_EQ(PlayerManager::currentHP(), 100000 - hits);
    EXPECT_EQ(markers, hits);
}

TEST_F(PatrollerTest, LostLevelTakesNothingMoreButStillFlashesAndEndsTheBullet) {
    PlayerManager::currentHP(0);
    EXPECT_EQ(PlayerManager::currentHP(), 500) << "the failure page restores them for the next try";
    EnemyBullet& bullet = Bullet(10);
    Touch(bullet);
    EXPECT_EQ(PlayerManager::currentHP(), 500);
    EXPECT_TRUE(screen.Flashed());
    EXPECT_TRUE(bullet.object().IsDestroying());
}

TEST_F(PatrollerTest, OnlyTheEnemyBulletLayerHurts) {
    PlayerManager::currentHP(500);
    EnemyBullet& stray = Bullet(10, 1, "Default");
    Touch(stray);
    EXPECT_EQ(PlayerManager::currentHP(), 500);
    EXPECT_FALSE(stray.object().IsDestroying());
}

TEST_F(PatrollerTest, DamageGrowsWithTheGlobalStage) {
    // Global stage 100: whole passes of the level set, then levels and a stage into the next pass.
    const int total = LevelManager::TotalCount();
    ASSERT_GT(total, 0);
    platform::Store& store = platform::Settings::Current();
    store.SetInt(LevelManager::currentPlaythroughCountKey, 100 / total);
    // If the levels had 30 stages in all, 100 would give three whole passes and a rest of 10. The
    // loop takes each level's stages off the rest until the rest falls inside a level.
    int rest = 100 % total;
    for (int levelId = 0; levelId < static_cast<int>(LevelManager::Levels().size()); ++levelId) {
        const int stages = LevelManager::GetStagesCountWithNotBound(levelId);
        if (rest < stages) {
            store.SetInt(LevelManager::currentLevelIdKey, levelId);
            store.SetInt(LevelManager::currentStageIdKey, rest);
            break;
        }
        rest -= stages;
    }
    ASSERT_EQ(LevelManager::globalIndex(), 100);
    PlayerManager::currentHP(500);
    Touch(Bullet(10));
    // The bullet's 10 points cost 15 here, a scale of 1.5 at global stage 100.
    EXPECT_FLOAT_EQ(PlayerManager::currentHP(), 485);
}

TEST_F(PatrollerTest, MissileExplodesWhateverTheShields) {
    PlayerManager::currentHP(500);
    PlayerManager::currentShieldCount(3);
    // A hit chance of 0 would let a plain bullet pass. The missile explodes all the same, and its
    // 25 points, scaled by the stage, go past the three shields to the hit points.
    auto& missile = Bullet<EnemyBulletMissle>(25, 0);
    Touch(missile);
    EXPECT_TRUE(missile.destroyed);
    EXPECT_EQ(PlayerManager::currentShieldCount(), 3);
    EXPECT_NEAR(PlayerManager::currentHP(), 500 - 25 * EnemyBullet::DamageScale(), 1e-3f);
}

}  // namespace
}  // namespace gyre::testing
