/*
 * Builds a missile rack by hand and checks when it launches, what it passes on to its missiles and
 * how it turns. Launcher hangs the pods under the vertical rotator and lists them in launch order;
 * missleIndex moves on by one per launch and the used pod is switched off. The missiles become
 * roots of the world, where Missles finds them. The tests count them while time is stepped, so
 * they rely on launched missiles staying alive.
 */
#include "enemies/EnemyMissleLauncher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTemplates.h"
#include "LevelScene.h"
#include "enemies/EnemyBulletMissle.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class EnemyMissleLauncherTest : public LevelScene {
protected:
    EnemyMissleLauncherTest() {
        WriteEnemyMissle(folder, R"("damage": 10, "speed": 1, "startSpeed": 0.5, "explodeDis": 0.1)");
        Level({0, 20, 400});  // far away: the slow missiles never arrive
    }
    EnemyMissleLauncher& Launcher(int pods, float interval) {
        // The component gets its rotators, pods and values after it is added; the hold delays its
        // start until Awaken, when they are complete.
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Launcher", &targetArea->transform());
        EnemyMissleLauncher& launcher = o.Add<EnemyMissleLauncher>();
        platform::SceneObject& h = world.CreateObject("Rotator H", &o.transform());
        platform::SceneObject& v = world.CreateObject("Rotator V", &h.transform());
        v.transform().localPosition({0, 1, 0});
        launcher.rotatorH = h;
        launcher.rotatorV = v;
        for (int i = 0; i < pods; ++i) {
            platform::SceneObject& pod = world.CreateObject("Pod " + std::to_string(i), &v.transform());
            // Pods stand one unit apart from x = -1 on: three pods lie at -1, 0 and 1.
            pod.transform().localPosition({static_cast<float>(i) - 1, 0, 0});
            launcher.misslePods.emplace_back(pod);
        }
        launcher.misslePrefab.name = "PF Test Missle";
        launcher.shootInterval = interval;
        launcher.missleMaxSpeed = 7;
        launcher.missleAcc = 3;
        launcher.missleDirLerp = 0.25f;
        world.Awaken(o);
        return launcher;
    }
    std::vector<EnemyBulletMissle*> Missles() const {
        std::vector<EnemyBulletMissle*> out;
        for (platform::SceneObject* root : world.roots()) {
            if (auto* m = root->Get<EnemyBulletMissle>()) out.push_back(m);
        }
        return out;
    }
};

// Once the level is lost the rack holds its missiles; a revive lets it go on where it stopped.
TEST_F(EnemyMissleLauncherTest, AnEndedLevelLaunchesNothingUntilARevive) {
    EnemyMissleLauncher& launcher = Launcher(3, 1.0f);
    Seconds(1.1f);
    ASSERT_EQ(Missles().size(), 1u);
    // Running out of HP ends the level; the assertion makes sure of that before the 3 s wait,
    // which would otherwise have time for the remaining launches.
    PlayerManager::currentHP(0);
    ASSERT_TRUE(GameManager::instance->IsGameOver());
    Seconds(3.0f);
    EXPECT_EQ(Missles().size(), 1u);
    EXPECT_EQ(launcher.missleIndex, 1);
    GameManager::instance->IsGameOver(false);
    PlayerManager::currentHP(100);
    // About 0.1 s of the second interval had passed before the loss, so one more second is enough
    // for the second launch but not for a third.
    Seconds(1.0f);
    EXPECT_EQ(Missles().size(), 2u);
}

TEST_F(EnemyMissleLauncherTest, ThreePodsLaunchAtOneTwoAndThreeIntervalsWithoutAnAlert) {
    EnemyMissleLauncher& launcher = Launcher(3, 1.5f);
    std::vector<double> launches;
    std::size_t seen = 0;
    // Eight seconds reach well past the third launch at 4.5 s, so a fourth launch from an empty
    // rack would show up as well.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        if (Missles().size() > seen) {
            seen = Missles().size();
            launches.push_back(world.time().time());
        }
    }
    ASSERT_EQ(launches.size(), 3u);
    // The timer restarts at the interval without the frame's excess, so each launch may come up
    // to one more frame late than the one before.
    for (int i = 0; i < 3; ++i) {
        // The tolerance grows with i: 1.5 frames (0.025 s) for the first launch at 1.5 s, 3.5
        // frames (about 0.058 s) for the third at 4.5 s.
        EXPECT_NEAR(launches[static_cast<std::size_t>(i)], 1.5 * (i + 1), (i + 1.5) / 60.0) << "launch " << i;
    }
    EXPECT_FALSE(GameManager::instance->isEnemyAlerted);
    EXPECT_EQ(launcher.missleIndex, 3);
    for (const auto& pod : launcher.misslePods) EXPECT_FALSE(pod->activeSelf());
}

TEST_F(EnemyMissleLauncherTest, EachMissileLeavesItsPodWithTheLaunchersValues) {
    EnemyMissleLauncher& launcher = Launcher(2, 1);
    // Just past the interval of 1 s, so the missile has hardly moved and can still be measured
    // against its pod.
    Seconds(1.01f);
    ASSERT_EQ(Missles().size(), 1u);
    const EnemyBulletMissle& m = *Missles()[0];
    // The template says speed 1; the 7 shows that the launcher's value has replaced it.
    EXPECT_EQ(m.speed, 7);
    EXPECT_EQ(m.acc, 3);
    EXPECT_EQ(m.dirLerp, 0.25f);
    EXPECT_FALSE(launcher.misslePods[0]->activeSelf());
    EXPECT_TRUE(launcher.misslePods[1]->activeSelf());
    EXPECT_LT(glm::length(m.transform().position() - launcher.misslePods[0]->transform().position()), 0.2f);
}

TEST_F(EnemyMissleLauncherTest, TheTurretFacesTheAircraftFromTheFirstFrame) {
    // With an interval of 10 s no launch falls into the test, which leaves the turning alone to be
    // seen.
    EnemyMissleLauncher& launcher = Launcher(1, 10);
    Frames(1);
    const platform::Vec3 toAircraft = Aircraft().position() - launcher.rotatorH->transform().position();
    // The height is taken out because the horizontal rotator is checked for its yaw only.
    const platform::Vec3 flat = glm::normalize(platform::Vec3{toAircraft.x, 0, toAircraft.z});
    EXPECT_GT(glm::dot(launcher.rotatorH->transform().forward(), flat), 0.999f);
}

}  // namespace
}  // namespace gyre::testing
