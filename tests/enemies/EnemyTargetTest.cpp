/*
 * Damages vehicles through their HP setter and checks what follows: bar, hit markers, sounds,
 * texts, the vehicle counter, the wreck and the end of the level. Vehicle builds a target under
 * the target area and counts its destroyed event in the fixture. Lowering HP counts as a hit, and
 * reaching zero or less destroys the target once, however often it is hit again in that frame. The
 * object itself goes with the next frame. Several tests add a second vehicle, because destroying
 * the last counted one wins the level.
 */
#include "enemies/EnemyTarget.h"

#include <gtest/gtest.h>

#include "LevelScene.h"
#include "combat/Bullet.h"
#include "progress/TextUtils.h"

namespace gyre::testing {
namespace {

class EnemyTargetTest : public LevelScene {
protected:
    EnemyTargetTest() {
        folder.Write("templates/PF Test Wreck.json", R"({"name": "Test Wreck"})");
        hud.Make(world);
        Level();
    }
    // A vehicle of the target area (its name has no "Enemy" in it, so it counts as a vehicle).
    EnemyTarget& Vehicle(float maxHp, bool counted = true, const char* wreck = "") {
        // maxHp, the wreck and the sounds are set after the component is added, so its start is
        // held back until Awaken.
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Truck", &targetArea->transform());
        o.transform().position({3, 0, 4});
        o.layer(Layer("Enemy Vehicle"));
        o.Add<platform::Rigidbody>().isKinematic(true);
        o.Add<platform::BoxCollider>().size({2, 2, 4});
        EnemyTarget& t = o.Add<EnemyTarget>();
        t.maxHp = maxHp;
        t.countedAsLevelTarget = counted;
        t.debrisPrefab.name = wreck;
        t.audioHit.name = "Audio Bullet Hit Metal";
        t.audioExplode.name = "Audio Explosion Large";
        // The listener writes to the fixture through this, so the targets must not outlive the
        // test.
        t.onDestroyed.AddListener([this] { ++destroyedEvents; });
        world.Awaken(o);
        return t;
    }
    int Vehicles() const { return GameManager::instance->VehicleDestroyCount(); }

    LevelHud hud;
    int destroyedEvents = 0;
};

TEST_F(EnemyTargetTest, StartFillsTheBarWithoutAHit) {
    EnemyTarget& t = Vehicle(40);
    // The first frame runs the target's start, which fills HP from maxHp and makes the bar;
    // without it there would be no bar to look at.
    Frames(1);
    EXPECT_EQ(t.HP(), 40);
    ASSERT_EQ(hud.Bars().size(), 1u);
    EXPECT_EQ(hud.Bars()[0]->Value(), 1);
    EXPECT_FALSE(hud.Bars()[0]->IsShowed());
    EXPECT_TRUE(hud.Markers().empty());
}

TEST_F(EnemyTargetTest, FromFiveToMinusTwentyDestroysOnceAndCountsOneVehicle) {
    EnemyTarget& t = Vehicle(10, true, "PF Test Wreck");
    Vehicle(10);  // a second vehicle keeps the level running
    Frames(1);
    t.HP(5);
    // Taken after the hit that brought HP to 5, so that the sound of that hit is not part of the
    // difference.
    const int before = SoundsPlaying();
    platform::Ref<platform::SceneObject> target(t.object());
    t.HP(-20);
    EXPECT_TRUE(t.destroyed);
    EXPECT_EQ(Vehicles(), 1);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(SoundsPlaying() - before, 3);  // the hit, the explosion and the kill marker
    EXPECT_EQ(hud.Texts(), std::vector<std::string>{TextUtils::Loc("vehicle_destroyed")});
    EXPECT_EQ(hud.Bars()[0]->Value(), 0);  // the bar keeps within [0, 1]
    EXPECT_FALSE(hud.Bars()[0]->IsShowed());
    // The object lives until the end of the frame, so a further hit can still reach it; it adds
    // the third marker after those for 5 and -20.
    t.HP(-30);  // still a hit, never a second destruction
    EXPECT_EQ(Vehicles(), 1);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(hud.Markers().size(), 3u);
    Frames(1);
    EXPECT_FALSE(target);
    EXPECT_NE(world.FindRoot("Test Wreck"), nullptr);
}

TEST_F(EnemyTargetTest, HitsShowTheBarAtItsWidthAndMarkThePosition) {
    EnemyTarget& t = Vehicle(40);
    t.hpWidth = 2.5f;
    Frames(1);
    t.HP(30);
    EXPECT_TRUE(hud.Bars()[0]->IsShowed());
    EXPECT_EQ(hud.Bars()[0]->Width(), 2.5f);
    // 30 of 40 HP is a share of 0.75.
    EXPECT_EQ(hud.Bars()[0]->Value(), 0.75f);
    ASSERT_EQ(hud.Markers().size(), 1u);
    EXPECT_EQ(LevelHud::Placed(*hud.Markers()[0]), hud.At({3, 0, 4}));
    t.HP(35);  // a heal is no hit
    EXPECT_EQ(hud.Markers().size(), 1u);
}

TEST_F(EnemyTargetTest, TwoHitsInOneFrameDestroyOnlyOnce) {
    EnemyTarget& t = Vehicle(10);
    Vehicle(10);
    Frames(1);
    t.HP(t.HP() - 10);
    // HP is read again after the first hit, as a second projectile would do, so the value goes 10,
    // 0, -10 and passes the destroyed state twice.
    t.HP(t.HP() - 10);
    EXPECT_EQ(t.HP(), -10);
    EXPECT_EQ(Vehicles(), 1);
    EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(EnemyTargetTest, ATargetNotCountedIsAnnouncedButLeavesTheCounter) {
    EnemyTarget& t = Vehicle(10, false);
    // The type picks the text: here tank_destroyed, where an unset type gives vehicle_destroyed.
    t.type = "tank";
    Frames(1);
    t.HP(0);
    EXPECT_TRUE(t.destroyed);
    EXPECT_EQ(Vehicles(), 0);
    EXPECT_EQ(hud.Texts(), std::vector<std::string>{TextUtils::Loc("tank_destroyed")});
}

TEST_F(EnemyTargetTest, WithoutAWreckNothingIsLeftBehind) {
    EnemyTarget& t = Vehicle(10);
    Vehicle(10);
    Frames(1);
    const std::size_t roots = world.roots().size();
    t.HP(0);
    Frames(1);
    EXPECT_EQ(world.roots().size(), roots);
    // The one child left is the second vehicle; the root count above would catch a wreck, which is
    // spawned as a root.
    EXPECT_EQ(targetArea->transform().childCount(), 1u);
}

TEST_F(EnemyTargetTest, TheLastCountedVehicleWinsTheLevel) {
    EnemyTarget& t = Vehicle(10);
    Frames(1);
    ASSERT_EQ(GameManager::instance->vehicleCount, 1);
    t.HP(0);
    EXPECT_TRUE(GameManager::instance->isGameOver);
}

TEST_F(EnemyTargetTest, OfTwoVehiclesInAKillRadiusOnlyTheFirstIsDamaged) {
    EnemyTarget& first = Vehicle(40);
    EnemyTarget& second = Vehicle(40);
    Frames(1);
    platform::SceneObject& shot = world.CreateObject("Shot");
    Bullet& bullet = shot.Add<Bullet>();
    bullet.damage = 15;
    bullet.killRadius = 3;
    // Both vehicles stand at the point of impact, so distance cannot decide: one takes the damage,
    // 40 - 15 = 25, and the other keeps 40.
    bullet.OnHit({3, 0, 4});
    EXPECT_EQ(first.HP(), 25);
    EXPECT_EQ(second.HP(), 40);
}

TEST_F(EnemyTargetTest, WithoutAGameScreenTheTargetStillBreaks) {
    // Cleared before the vehicles are made, so their start has to manage without the screen too,
    // not just the hit.
    UIGame::instance.reset();
    EnemyTarget& t = Vehicle(10);
    Vehicle(10);
    Frames(1);
    t.HP(-1);
    EXPECT_TRUE(t.destroyed);
    EXPECT_EQ(Vehicles(), 1);
}

}  // namespace
}  // namespace gyre::testing
