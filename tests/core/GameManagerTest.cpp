/*
 * Runs a level controller frame by frame and checks how it counts targets, ends and revives a
 * level, moves the aircraft, pauses, spreads alerts and feeds the screen. A typical test makes a
 * level with named target children, runs a frame so that it starts, then sets kills or hit points
 * and reads the outcome and the page counters of the fixture's screen. Hit points are set through
 * static PlayerManager calls rather than on the level, yet they can end it.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LevelTest.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMachineGunner.h"
#include "platform/render/MeshRenderer.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class GameManagerTest : public LevelTest {};

struct CountCase {
    std::vector<std::string> children;
    int enemies, vehicles;
};

TEST_F(GameManagerTest, CountsTargetAreaChildrenByTheCaseSensitiveWordEnemy) {
    // The word may stand anywhere in the name: "Enemy Soldier 1" and "Gun Nest (Enemy)" make 2
    // enemies, and the truck is left as 1 vehicle. A child falls into one group or the other, so
    // the two counts add up to the number of children.
    const std::vector<CountCase> cases = {
        {{"Enemy Soldier 1", "Gun Nest (Enemy)", "Truck"}, 2, 1},
        {{"enemy soldier", "Tank"}, 0, 2},  // lower case is a vehicle
        {{"ENEMY", "Enemies"}, 0, 2},       // neither holds "Enemy" as written
        {{}, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.children.size());
        // Clears away the previous case's level and its children, with a frame for the removal, so
        // that they cannot mix with the next count.
        world.DestroySceneObjects();
        Frames(1);
        GameManager& level = MakeLevel(c.children);
        Frames(1);
        EXPECT_EQ(level.EnemyCount(), c.enemies);
        EXPECT_EQ(level.VehicleCount(), c.vehicles);
        EXPECT_EQ(level.EnemyKillCount(), 0);
    }
}

TEST_F(GameManagerTest, SecondKillWinsOnceAndStartsBulletTime) {
    GameManager& level = MakeLevel({"Enemy A", "Enemy B"});
    Frames(1);
    level.IsFiring(true);
    // The setter takes the new total, not an increment: 1 of 2 leaves the level running, and 2 of
    // 2 wins it.
    level.EnemyKillCount(1);
    EXPECT_EQ(screen.successes, 0);
    EXPECT_FALSE(level.IsGameOver());
    level.EnemyKillCount(2);
    Frames(1);  // the success page counts as shown from the next frame
    EXPECT_EQ(screen.successes, 1);
    EXPECT_TRUE(level.IsGameOver());
    EXPECT_FALSE(level.isFiring);
    EXPECT_TRUE(timeManager->inBulletTime);
    EXPECT_EQ(level.LevelOutcome(), GameManager::Outcome::Won);
    level.EnemyKillCount(3);  // past the target: no second success
    EXPECT_EQ(screen.successes, 1);
    // The counter on screen still follows kills made after the win; only the success page is held
    // back.
    EXPECT_EQ(screen.ui->EnemyKillCount(), 3);
}

// With no targets, 0 kills already equal 0 enemies, so a bare comparison of the two would win at
// once. Two seconds of frames show that the level keeps running.
TEST_F(GameManagerTest, LevelWithoutTargetsIsNeverWon) {
    GameManager& level = MakeLevel();
    Seconds(2);
    EXPECT_EQ(screen.successes, 0);
    EXPECT_FALSE(level.IsGameOver());
    EXPECT_EQ(level.LevelOutcome(), GameManager::Outcome::Running);
}

TEST_F(GameManagerTest, HoverLinearSpeedIsRadiusTimesSineOfAngularSpeed) {
    GameManager& level = MakeLevel();
    EXPECT_NEAR(level.HoverLinearSpeed(), 19.177f, 0.001f);
    // sin(0.5) is about 0.4794, and times the radius 40 that gives 19.177. The plain product 40 *
    // 0.5 = 20 would fail both checks.
    EXPECT_NEAR(level.HoverLinearSpeed(), 40 * std::sin(0.5f), 1e-5f);
}

TEST_F(GameManagerTest, AircraftCirclesTheOriginFacingTheAimPointAndSettlesToHoverHeight) {
    GameManager& level = MakeLevel();
    level.aimHeight = 5;
    Frames(1);
    const platform::Vec3 first = aircraft->transform().position();
    // Angle 0 lies on the +z axis, so the circle of radius 40 begins at x = 0, z = 40.
    EXPECT_NEAR(first.x, 0, 1e-4f);
    EXPECT_NEAR(first.z, 40, 1e-4f);
    EXPECT_LT(first.y, 50);  // on its way down from the start height
    EXPECT_GT(first.y, 20);
    Frames(30);
    const platform::Vec3 later = aircraft->transform().position();
    EXPECT_GT(later.x, 0);  // moves towards +x as the angle grows
    // Height is left out of the distance: the radius holds in the horizontal plane while the
    // aircraft is still sinking.
    EXPECT_NEAR(std::hypot(later.x, later.z), 40, 1e-3f);
    const platform::Vec3 towards = glm::normalize(platform::Vec3{0, 5, 0} - later);
    EXPECT_NEAR(glm::dot(aircraft->transform().forward(), towards), 1, 1e-4f);
    Seconds(10);
    EXPECT_NEAR(aircraft->transform().position().y, 20, 0.01f);
}

TEST_F(GameManagerTest, PauseFreezesHoverFireTimerAndReloads) {
    GameManager& level = MakeLevel();
    Arm({Weapon(1, 1, 0.5f, 2.0f), Weapon(5, 1)});
    Frames(1);
    level.IsFiring(true);
    Frames(1);  // the one shot empties the clip and starts the reload
    ASSERT_GT(level.runtimeWeapons[0]->reloadTimer, 0);
    // The empty clip has stopped the fire, so the trigger is pressed again for the second slot.
    // Slot 0 goes on reloading meanwhile, which gives the pause both a fire timer and a reload to
    // freeze.
    level.CurWeaponIndex(1);
    level.IsFiring(true);
    Frames(2);
    const float angle = level.curHoverRadian;
    const float fireTimer = level.fireIntervalTimer;
    const float reload = level.runtimeWeapons[0]->reloadTimer;
    level.IsGamePaused(true);
    Frames(1);  // the aircraft takes the angle reached in the last running frame
    const platform::Vec3 where = aircraft->transform().position();
    Seconds(1);
    // The values are compared exactly, because a paused frame must add nothing at all, not merely
    // a little.
    EXPECT_EQ(level.curHoverRadian, angle);
    EXPECT_EQ(level.fireIntervalTimer, fireTimer);
    EXPECT_EQ(level.runtimeWeapons[0]->reloadTimer, reload);
    EXPECT_EQ(aircraft->transform().position(), where);
    level.IsGamePaused(false);
    Frames(1);
    EXPECT_GT(level.curHoverRadian, angle);
    EXPECT_LT(level.runtimeWeapons[0]->reloadTimer, reload);
}

TEST_F(GameManagerTest, HitPointsAtZeroLoseTheLevelWithAnEmptyBar) {
    GameManager& level = MakeLevel({"Enemy A"});
    Frames(1);
    level.IsEnemyAlerted(true);
    PlayerManager::currentHP(30);
    EXPECT_NEAR(screen.ui->CurrentHPBarValue(), 30.0f / 500, 1e-6f);
    // Overshooting counts as zero: the bar shows 0, not -15 / 500, and the level is lost.
    PlayerManager::currentHP(-15);
    Frames(1);
    EXPECT_EQ(screen.failures, 1);
    EXPECT_EQ(screen.ui->CurrentHPBarValue(), 0);
    // The failure page stores full hit points, so a revive or a restart begins with them.
    EXPECT_EQ(PlayerManager::currentHP(), 500);
    EXPECT_TRUE(level.IsGameOver());
    EXPECT_FALSE(level.IsEnemyAlerted());
    EXPECT_EQ(level.LevelOutcome(), GameManager::Outcome::Lost);
}

// Won or lost, whichever came first: later zeros (missiles still on their way) and later kills
// (projectiles still in flight) change neither the screen nor the outcome.
TEST_F(GameManagerTest, ALevelEndsOnceWhicheverCameFirst) {
    struct Case {
        bool winFirst;
        GameManager::Outcome outcome;
        int successes, failures;
    };
    for (const Case c : {Case{false, GameManager::Outcome::Lost, 0, 1}, Case{true, GameManager::Outcome::Won, 1, 0}}) {
        SCOPED_TRACE(c.winFirst);
        // The screen belongs to the fixture and outlives each level, so its counters would
        // otherwise carry over into the second case.
        screen.successes = screen.failures = 0;
        GameManager& level = MakeLevel({"Enemy A"});
        Frames(1);
        PlayerManager::currentHP(40);
        if (c.winFirst) level.EnemyKillCount(1);
        // Hit points go from 40 to 15 and then to -10, so the second hit loses the level if it is
        // still running, and the third arrives after the end. In the winning case all three come
        // too late.
        for (int i = 0; i < 3; ++i) PlayerManager::currentHP(PlayerManager::currentHP() - 25);
        if (!c.winFirst) level.EnemyKillCount(1);
        const float seconds = level.OutcomeSeconds();
        Seconds(0.5f);
        // Storing the same count again runs the setter once more after the end, which must not
        // bring a second page.
        level.EnemyKillCount(level.EnemyKillCount());
        EXPECT_EQ(level.LevelOutcome(), c.outcome);
        EXPECT_EQ(level.OutcomeSeconds(), seconds);
        EXPECT_EQ(screen.successes, c.successes);
        EXPECT_EQ(screen.failures, c.failures);
        world.Destroy(level.object());
        Frames(1);
    }
}

TEST_F(GameManagerTest, ReviveKeepsTheCounters) {
    GameManager& level = MakeLevel({"Enemy A", "Enemy B", "Truck"});
    Frames(1);
    level.EnemyKillCount(1);
    level.VehicleDestroyCount(1);
    PlayerManager::currentHP(0);
    ASSERT_TRUE(level.IsGameOver());
    // Clearing the flag reopens the level with its counters as they were. The earlier loss does
    // not stick: reaching 2 of 2 afterwards turns Running into Won.
    level.IsGameOver(false);
    EXPECT_EQ(level.EnemyKillCount(), 1);
    EXPECT_EQ(level.VehicleDestroyCount(), 1);
    EXPECT_EQ(level.LevelOutcome(), GameManager::Outcome::Running);
    level.EnemyKillCount(2);
    EXPECT_EQ(level.LevelOutcome(), GameManager::Outcome::Won);
}

TEST_F(GameManagerTest, AlertReachesSoldiersAndWakesNestsForGood) {
    GameManager& level = MakeLevel({"Enemy Soldier", "Enemy Nest"});
    // No frame runs between the setter calls and the checks below, so an alert has to reach both
    // components within the call itself.
    auto& soldier = targetArea->transform().GetChild(0).object().Add<Enemy>();
    auto& nest = targetArea->transform().GetChild(1).object().Add<EnemyMachineGunner>();

    level.IsEnemyAlerted(false);  // already false: nothing at all happens
    EXPECT_FALSE(nest.isAlerted);
    level.IsEnemyAlerted(true);
    EXPECT_TRUE(soldier.isAlerted);
    EXPECT_TRUE(nest.isAlerted);
    level.IsEnemyAlerted(false);
    EXPECT_FALSE(soldier.isAlerted);
    // Ending the alert calms the soldier but not the nest, which stays awake once woken.
    EXPECT_TRUE(nest.isAlerted);
}

TEST_F(GameManagerTest, ShieldChangesReachTheShieldLabel) {
    MakeLevel();
    Frames(1);
    PlayerManager::currentShieldCount(3);
    EXPECT_EQ(screen.shieldText->Value(), "3");
}

TEST_F(GameManagerTest, GreenScreenOnlyInDebugContent) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // The debug switch is written before the level is made, so that each pass has its own
        // content in place from the start.
        WriteGlobal(std::string(R"("debugMode": )") + (debug ? "true" : "false"));
        world.DestroySceneObjects();
        Frames(1);
        GameManager& level = MakeLevel();
        platform::SceneObject& base = world.CreateObject("PF Base Scene");
        platform::SceneObject& ground = world.CreateObject("Ground", &base.transform());
        auto& renderer = ground.Add<platform::MeshRenderer>();
        const platform::Color before = camera->backgroundColor;
        level.EnableGreenScreen(true);
        // The flag reads back as true in both passes, even without debug content, where the ground
        // stays visible and the camera keeps its colour.
        EXPECT_TRUE(level.EnableGreenScreen());
        EXPECT_EQ(renderer.enabled(), !debug);
        EXPECT_EQ(camera->backgroundColor == (platform::Color{0, 1, 0, 1}), debug);
        level.EnableGreenScreen(false);  // turning it off restores nothing
        EXPECT_EQ(renderer.enabled(), !debug);
        if (!debug) {
            EXPECT_EQ(camera->backgroundColor, before);
        }
    }
}

}  // namespace
}  // namespace gyre::testing
