// The shipped missile as a rack launches it from the world's pool: the second flight is the
// first missile taken again, and it must fly, home and hit as the first did, exhaust and all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScene.h"
#include "effects/FXUtils.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/EnemyMissleLauncher.h"
#include "enemies/EnemyTarget.h"
#include "platform/content/Pool.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class PooledMissileTest : public LevelScene {
protected:
    PooledMissileTest() {
        Level({0, 20, 30});
        PlayerManager::currentHP(1000);
    }
    EnemyMissleLauncher& Launcher(int pods, float interval) {
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Launcher", &targetArea->transform());
        EnemyMissleLauncher& launcher = o.Add<EnemyMissleLauncher>();
        for (int i = 0; i < pods; ++i) {
            platform::SceneObject& pod = world.CreateObject("Pod " + std::to_string(i), &o.transform());
            pod.transform().localPosition({static_cast<float>(i) * 2 - 1, 1, 0});
            launcher.misslePods.emplace_back(pod);
        }
        launcher.misslePrefab.name = "PF Enemy Missle";
        launcher.shootInterval = interval;
        launcher.missleMaxSpeed = 20;
        launcher.missleAcc = 10;
        launcher.missleDirLerp = 2;
        world.Awaken(o);
        return launcher;
    }
    // The missile flying now, if any.
    EnemyBulletMissle* Flying() const {
        for (platform::SceneObject* root : world.roots()) {
            auto* m = root->Get<EnemyBulletMissle>();
            if (m && root->activeSelf() && !root->IsDestroying()) return m;
        }
        return nullptr;
    }
    // One flight from launch to its end: where it started, the HP it took and how long it flew.
    struct Flight {
        platform::Ref<platform::SceneObject> missile;
        platform::Vec3 from{0};
        float hpTaken = 0;
        float seconds = 0;
        bool jetPlaying = false;
    };
    void ShotDownThenTakenAgain(int flown);
    Flight Fly() {
        Flight flight;
        for (int i = 0; i < 600 && !Flying(); ++i) Frames(1);
        EnemyBulletMissle* m = Flying();
        EXPECT_NE(m, nullptr);
        if (!m) return flight;
        flight.missile = &m->object();
        flight.from = m->transform().position();
        flight.jetPlaying = m->jetFx && m->jetFx->IsPlaying() && m->jetFx->transform().parent() == &m->transform();
        const float hp = PlayerManager::currentHP();
        const double start = world.time().time();
        while (Flying() == m && world.time().time() - start < 10) Frames(1);
        flight.seconds = static_cast<float>(world.time().time() - start);
        flight.hpTaken = hp - PlayerManager::currentHP();
        return flight;
    }
};

TEST_F(PooledMissileTest, AMissileTakenAgainFliesAndHitsAsTheFirstDid) {
    Launcher(2, 3.0f);
    const Flight first = Fly();
    ASSERT_TRUE(first.missile);
    EXPECT_GT(first.hpTaken, 0);
    EXPECT_TRUE(first.jetPlaying);
    EXPECT_FALSE(first.missile->activeSelf());  // given back, waiting in its pool

    const Flight second = Fly();
    ASSERT_TRUE(second.missile);
    EXPECT_EQ(second.missile.get(), first.missile.get());  // the same missile, not a new one
    EXPECT_FLOAT_EQ(second.hpTaken, first.hpTaken);
    EXPECT_TRUE(second.jetPlaying);  // its exhaust back on it
    EXPECT_NEAR(second.seconds, first.seconds, 0.2f);
    EXPECT_NEAR(second.from.x - first.from.x, 2.0f, 1e-3f);  // launched from the second pod
    int missiles = 0;  // no second missile was made
    for (platform::SceneObject* root : world.roots()) missiles += root->Get<EnemyBulletMissle>() ? 1 : 0;
    EXPECT_EQ(missiles, 1);
}

// Shot down `flown` frames after its launch, it comes out of the pool whole and flies to the hit.
void PooledMissileTest::ShotDownThenTakenAgain(int flown) {
    Launcher(2, 3.0f);
    for (int i = 0; i < 600 && !Flying(); ++i) Frames(1);
    EnemyBulletMissle* m = Flying();
    ASSERT_NE(m, nullptr);
    Frames(flown);
    EnemyTarget& target = *m->Get<EnemyTarget>();
    const platform::Ref<platform::SceneObject> missile = &m->object();
    target.HP(0);
    EXPECT_FALSE(missile->activeSelf());
    EXPECT_EQ(PlayerManager::currentHP(), 1000);
    const Flight next = Fly();
    ASSERT_EQ(next.missile.get(), missile.get());
    EXPECT_FLOAT_EQ(target.HP(), target.maxHp);
    EXPECT_FALSE(target.destroyed);
    EXPECT_TRUE(next.jetPlaying);
    EXPECT_GT(next.hpTaken, 0);
}

TEST_F(PooledMissileTest, AMissileShotDownInFlightIsWholeWhenTakenAgain) { ShotDownThenTakenAgain(30); }
TEST_F(PooledMissileTest, AMissileShotDownBeforeItsFirstStepIsWholeWhenTakenAgain) { ShotDownThenTakenAgain(0); }

}  // namespace
}  // namespace gyre::testing
