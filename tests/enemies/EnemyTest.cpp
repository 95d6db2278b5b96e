/*
 * Checks the soldier from its idle pose to its death: sight, bursts, led aim, turning, reaction to
 * alerts, blood, burning and the ragdoll. Most tests use the small soldier of the scene fixture,
 * whose timings are short and fixed; the last three load the shipped rifleman with its real rig.
 * Alert starts the behaviour through GameManager, Fired steps frames and counts shots, and
 * IsDead(true) ends it all. Fields changed on a soldier must be set before the frame that runs its
 * start if the start reads them. Kills, counters and the level's state are shared through
 * GameManager.
 */
#include "enemies/Enemy.h"

#include <gtest/gtest.h>

#include "SoldierScene.h"
#include "combat/Bullet.h"
#include "effects/FXUtils.h"
#include "platform/render/ParticleSystem.h"
#include "progress/DataManager.h"
#include "progress/TextUtils.h"
#include "platform/content/Assets.h"
#include "platform/content/Pool.h"
#include "effects/RagdollBudget.h"

namespace gyre::testing {
namespace {

class EnemyTest : public SoldierScene {
protected:
    EnemyTest() {
        hud.Make(world);
        Level({0, 20, 40});
    }
    // The blood setting is global data that outlives a test, so it is put back here; otherwise a
    // later test would start with the last case's choice.
    ~EnemyTest() override { DataManager::GlobalData().bloodType = GlobalData::BloodType::Default; }
    void Alert() { GameManager::instance->IsEnemyAlerted(true); }

    LevelHud hud;
};

TEST_F(EnemyTest, StartSetsTheIdlePoseAndSpreadsTheAnimation) {
    Enemy& e = Soldier();
    // Set before the first frame because the start hands it to the animator, where Sitting becomes
    // index 2.
    e.idleAction = Enemy::IdleAction::Sitting;
    e.animationSpeedMultiplier = {0.8f, 1.2f};
    Frames(1);
    EXPECT_EQ(e.animator->GetInteger("IdleIndex"), 2);
    // Speed and offset are drawn at random so that soldiers do not move in step; a test can hold
    // them to their ranges only.
    EXPECT_GE(e.animator->GetFloat("SpeedMultiplier"), 0.8f);
    EXPECT_LE(e.animator->GetFloat("SpeedMultiplier"), 1.2f);
    EXPECT_GE(e.animator->GetFloat("Offset"), 0);
    EXPECT_LE(e.animator->GetFloat("Offset"), 1);
    EXPECT_FLOAT_EQ(e.onAttackReactionTime, 0.5f);
    EXPECT_FLOAT_EQ(e.shootTimer, 0.2f);
}

TEST_F(EnemyTest, SightIsTheAircraftBeingTheFirstThingTheRayMeets) {
    Enemy& e = Soldier();
    Frames(1);
    EXPECT_TRUE(e.HasSightOfPatroller());
    // Halfway between the origin and the aircraft at about (0, 20, 40), so the wall cuts the line
    // of sight.
    Wall({0, 10, 20});
    Frames(1);
    EXPECT_FALSE(e.HasSightOfPatroller());
    Enemy& seesThrough = Soldier();
    seesThrough.raycastMask = {"Patroller"};  // the wall's layer is not looked at
    Frames(1);
    EXPECT_TRUE(seesThrough.HasSightOfPatroller());
}

TEST_F(EnemyTest, NoSightOutsideARunningLevel) {
    Enemy& e = Soldier();
    Frames(1);
    // Without a GameManager there is no level to ask for the aircraft, and the sight check has to
    // answer false instead of failing.
    world.Destroy(GameManager::instance->object());
    Frames(1);
    EXPECT_FALSE(e.HasSightOfPatroller());
}

TEST_F(EnemyTest, HiddenBehindABuildingItNeverFiresAndLooksAgainEachBurstLength) {
    Enemy& e = Soldier();
    Wall({0, 10, 20});
    Alert();
    int looks = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        const float before = e.shootTimer;
        Frames(1);
        // The timer falls from frame to frame and rises when it is drawn anew, so each rise is one
        // look for the aircraft: 6 s / 0.5 s = 12.
        looks += e.shootTimer > before ? 1 : 0;
        ASSERT_FALSE(e.isShooting);
    }
    EXPECT_EQ(Bullets(), 0);
    EXPECT_NEAR(looks, 12, 1);  // one look per 0.5 s burst draw
}

TEST_F(EnemyTest, InSightItFiresBurstsWithPauses) {
    Soldier();
    Alert();
    const auto [total, most] = Fired(60 * 3);
    // 0.5 s bursts at one shot per 0.05 s (plus a frame), separated by 0.2 s pauses.
    EXPECT_GT(total, 25);
    // Unbroken fire would give 3 / 0.05 = 60 shots, so staying below 45 shows that the pauses are
    // kept.
    EXPECT_LT(total, 45);
    EXPECT_EQ(most, 1);
}

TEST_F(EnemyTest, AFrameLongerThanTheFireIntervalFiresOneShot) {
    Enemy& e = Soldier();
    // A burst of 100 s cannot end within the test, so a missing shot is not mistaken for a pause.
    e.shootTime = {100, 100};
    Alert();
    Frames(1);
    const auto [total, most] = Fired(20, 0.1f);  // 0.1 s frames against a 0.05 s interval
    EXPECT_EQ(most, 1);
    // Two intervals fit into each 0.1 s frame, yet one shot is allowed, so 20 frames give at most
    // 20; a few fall to the pause before the burst.
    EXPECT_GE(total, 17);
    EXPECT_LE(total, 20);
}

TEST_F(EnemyTest, ABurstEndingInAFrameStillFiresItsLastShotThere) {
    Enemy& e = Soldier();
    Alert();
    Frames(1);
    e.isShooting = true;
    // One frame is longer than both rests of 0.001 s, so the end of the burst and the next shot
    // fall due together. If the end were handled first and stopped the firing, the shot would be
    // lost.
    e.shootTimer = 0.001f;
    e.fireTimer = e.fireInterval - 0.001f;
    const auto [total, most] = Fired(1);
    EXPECT_EQ(total, 1);
    EXPECT_FALSE(e.isShooting);
    EXPECT_FLOAT_EQ(e.shootTimer, 0.2f);
}

TEST_F(EnemyTest, ShotsAreLedAgainstTheAircraftsRightAxis) {
    GameManager::instance->hoverSpeed = 0.3f;
    Enemy& e = Soldier();
    // A very short pause brings the first shot soon, well inside the 3 s limit of the loop below.
    e.shootInterval = {0.01f, 0.01f};
    Alert();
    // The shot of a frame is asked for after the aircraft moved in it; it has not moved since.
    while (Fired(1).first == 0) ASSERT_LT(world.time().time(), 3);
    const platform::Vec3 m = e.weapon->muzzle->transform().position();
    const platform::Vec3 p = Aircraft().position();
    // Flight time in seconds at the bullet speed of 50; times the linear speed it gives the
    // distance to lead by.
    const float lead = glm::length(p - m) / 50;
    const platform::Vec3 aim = p - Aircraft().right() * GameManager::instance->HoverLinearSpeed() * lead;
    const platform::Vec3 dir = glm::normalize(e.weapon->bulletDir);
    EXPECT_GT(glm::dot(dir, glm::normalize(aim - m)), 0.99999f);
    // Without this bound a shot with no lead at all could pass when the two directions lie close
    // together.
    EXPECT_LT(glm::dot(dir, glm::normalize(p - m)), 0.9999f);  // not straight at the aircraft
}

TEST_F(EnemyTest, ItTurnsItsBodyByYawOnlyTowardsTheAircraft) {
    Enemy& e = Soldier(true, {20, 0, 0});
    Alert();
    Frames(2);
    const platform::Vec3 f = e.transform().forward();
    // The aircraft is about 20 units higher, so a body turned straight at it would tilt up; a flat
    // forward axis shows that yaw alone is used.
    EXPECT_NEAR(f.y, 0, 1e-5);
    const platform::Vec3 to = Aircraft().position() - e.transform().position();
    EXPECT_GT(glm::dot(glm::normalize(platform::Vec3{f.x, 0, f.z}), glm::normalize(platform::Vec3{to.x, 0, to.z})), 0.999f);
}

TEST_F(EnemyTest, UnarmedOrHeldSoldiersTakeTheAttackPoseButNeverTurnOrFire) {
    struct Case {
        bool armed, canShoot;
    };
    // One soldier has no weapon but may shoot, the other has one but is held back; either
    // condition alone must stop turning and firing.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Enemy& e = Soldier(c.armed, {20, 0, 0});
        e.canShoot = c.canShoot;
        const platform::Quat turn = e.transform().rotation();
        Alert();
        // The reaction takes 0.5 s, so the pose is still missing at 0.45 s and is there at 0.55 s.
        Seconds(0.45f);
        EXPECT_EQ(e.animator->GetInteger("OnAttackIndex"), 0);
        Seconds(0.1f);
        EXPECT_EQ(e.animator->GetInteger("OnAttackIndex"), 1);
        Seconds(2);
        EXPECT_EQ(Bullets(), 0);
        EXPECT_EQ(e.transform().rotation(), turn);
        // The cases share one world: the alert is lifted and the soldier removed, so the next one
        // starts calm and sees a fresh alert.
        GameManager::instance->IsEnemyAlerted(false);
        world.Destroy(e.object());
        Frames(1);
    }
}

TEST_F(EnemyTest, DeAlertedSoldiersStopFiringAndKeepTheirTimers) {
    Enemy& e = Soldier();
    Alert();
    Seconds(1);
    GameManager::instance->IsEnemyAlerted(false);
    // Read after the alert is lifted; the exact comparison below then fails if the timer runs on
    // in even one of the 60 frames.
    const float timer = e.shootTimer;
    const platform::Quat turn = e.transform().rotation();
    GameManager::instance->hoverSpeed = 0.5f;  // the aircraft moves on; the soldier no longer follows
    EXPECT_EQ(Fired(60).first, 0);
    EXPECT_EQ(e.shootTimer, timer);
    EXPECT_EQ(e.transform().rotation(), turn);
}

TEST_F(EnemyTest, DyingOnceCountsAnnouncesAndGoesLimp) {
    Soldier();  // a second soldier keeps the level running
    Enemy& e = Soldier();
    Frames(1);
    e.IsDead(true);
    e.IsDead(true);  // a second projectile in the same area
    EXPECT_EQ(GameManager::instance->EnemyKillCount(), 1);
    EXPECT_EQ(hud.Texts(), std::vector<std::string>{TextUtils::Loc("enemy_killed")});
    ASSERT_EQ(hud.Markers().size(), 1u);
    EXPECT_EQ(LevelHud::Placed(*hud.Markers()[0]), hud.At(e.head->transform().position()));
    EXPECT_TRUE(e.fxRagdoll->EnableRagdoll());
    EXPECT_FALSE(e.outline->enabled());
    EXPECT_TRUE(e.weapon->isDead);
    EXPECT_FALSE(e.animator->enabled());
    // An alert may still reach a dead soldier, and it must not bring the firing back.
    e.IsAlerted(true);
    EXPECT_EQ(Fired(120).first, 0);
}

TEST_F(EnemyTest, AHitKillsEverySoldierInItsKillRadiusAndNoOneOutside) {
    std::vector<Enemy*> near = {&Soldier(true, {0, 0, 0}), &Soldier(false, {1.5f, 0, 0}), &Soldier(true, {0, 0, 1.5f})};
    Enemy& far = Soldier(true, {8, 0, 0});
    Frames(1);
    platform::SceneObject& shot = world.CreateObject("Shot");
    Bullet& bullet = shot.Add<Bullet>();
    bullet.killRadius = 2.5f;
    // From the point of impact the three near soldiers' positions are about 1.2, 1.5 and 1.5 units
    // away, inside 2.5; the far one is about 7.6 away.
    bullet.OnHit({0.5f, 1, 0.5f});
    for (Enemy* e : near) EXPECT_TRUE(e->IsDead());
    EXPECT_FALSE(far.IsDead());
    EXPECT_EQ(GameManager::instance->EnemyKillCount(), 3);
}

TEST_F(EnemyTest, TheBloodSettingChoosesTheEffectAndNoneShowsNothing) {
    struct Case {
        GlobalData::BloodType type;
        const char* shown;
    };
    for (const Case c : {Case{GlobalData::BloodType::Default, "Test Blood"}, Case{GlobalData::BloodType::Green, "Test Blood Green"},
                         Case{GlobalData::BloodType::None, nullptr}}) {
        DataManager::GlobalData().bloodType = c.type;
        Soldier();
        Enemy& e = Soldier();
        Frames(1);
        // Kills add up over the cases because the level goes on, so each case compares with the
        // count before its own kill.
        const int kills = GameManager::instance->EnemyKillCount();
        e.IsDead(true);
        EXPECT_EQ(GameManager::instance->EnemyKillCount(), kills + 1);
        int blood = 0;
        for (platform::SceneObject* root : world.roots()) {
            // Matches by prefix, so the green variant is found too and the wrong colour is
            // reported instead of being overlooked.
            const bool isBlood = root->name().rfind("Test Blood", 0) == 0;
            if (isBlood) {
                EXPECT_EQ(root->name(), c.shown ? c.shown : "");
                EXPECT_EQ(root->transform().position(), e.head->transform().position());
                world.Destroy(*root);
            }
            blood += isBlood ? 1 : 0;
        }
        EXPECT_EQ(blood, c.shown ? 1 : 0) << static_cast<int>(c.type);
        // The frame removes the blood marked for destruction, so that the next case counts its own
        // only.
        Frames(1);
    }
}

// One death after another: the blood that has played out is the one shown at the next death.
TEST_F(EnemyTest, BloodThatHasPlayedIsTakenAgainAtTheNextDeath) {
    // Plays for 0.1 s with no delay, so the blood is back in the pool well before the 0.5 s wait
    // is over.
    folder.Write("templates/PF Test Blood Short.json",
                 R"({"name": "Test Blood Short", "components": [{"type": "FXUtils", "enableAutoDestroy": true,
                     "autoDestroyTime": 0.1, "autoDestroyDelay": 0}]})");
    const auto bloodShown = [&] {
        std::vector<platform::SceneObject*> shown;
        for (platform::SceneObject* root : world.roots()) {
            // Blood that has played stays in the pool switched off, so the active state tells what
            // is shown from what is idle.
            if (root->name() == "Test Blood Short" && root->activeSelf()) shown.push_back(root);
        }
        return shown;
    };
    Enemy& first = Soldier(true, {-5, 0, 0});
    Enemy& second = Soldier(true, {5, 0, 0});
    first.bloodFxPrefab.name = second.bloodFxPrefab.name = "PF Test Blood Short";
    Frames(1);
    first.IsDead(true);
    const auto once = bloodShown();
    ASSERT_EQ(once.size(), 1u);
    Seconds(0.5f);
    EXPECT_TRUE(bloodShown().empty());
    EXPECT_EQ(platform::Pool::Of(world).IdleCount("PF Test Blood Short"), 1u);
    second.IsDead(true);
    const auto again = bloodShown();
    ASSERT_EQ(again.size(), 1u);
    // The same object must come back, not just one of the same name; its position is checked next
    // because it still lay at the first soldier's head.
    EXPECT_EQ(again[0], once[0]);
    EXPECT_EQ(again[0]->transform().position(), second.head->transform().position());
    EXPECT_EQ(platform::Pool::Of(world).IdleCount("PF Test Blood Short"), 0u);
}

TEST_F(EnemyTest, BurningMakesOneEffectOnTheBodyAndAddsUpTheTime) {
    Enemy& e = Soldier();
    Frames(1);
    e.Burn(1.5f);
    e.Burn(2);
    // Times add up instead of replacing each other: 1.5 + 2 = 3.5, with the second call reusing
    // the running effect.
    EXPECT_FLOAT_EQ(e.burnTimer, 3.5f);
    ASSERT_TRUE(e.burnFX);
    EXPECT_EQ(e.burnFX->transform().parent(), &e.transform());
    int effects = 0;
    for (platform::Transform* child : e.transform().children()) effects += child->object().Get<FXUtils>() ? 1 : 0;
    EXPECT_EQ(effects, 1);
    const auto* emitter = e.burnFX->object().Get<platform::ParticleSystem>();
    EXPECT_EQ(emitter->shape, platform::ParticleShape::Mesh);
    // The flames are given off from the soldier's own mesh, so the emitter has to point at the
    // filter of its renderer.
    EXPECT_EQ(emitter->shapeMesh.get(), e.renderer->filter());
}

}  // namespace
}  // namespace gyre::testing

namespace gyre::testing {
namespace {

// The shipped rifleman, as the levels place it.
TEST_F(EnemyTest, TheShippedRiflemanFiresFromItsRifleAndFallsLimpLeavingItsRifle) {
    platform::SceneObject* made = platform::Assets::Instantiate(world, "PF Enemy Rifleman", &targetArea->transform()).value();
    made->transform().position({0, 0, 5});
    Enemy& e = *made->Get<Enemy>();
    e.shootInterval = {0.1f, 0.1f};
    Alert();
    int shots = 0;
    // One frame at a time, so the muzzle is measured in the pose of the first shot; the limit of
    // 240 frames ends the loop if none comes.
    for (int i = 0; i < 240 && shots == 0; ++i) shots += Fired(1).first;
    ASSERT_GT(shots, 0);
    const platform::Vec3 muzzle = e.weapon->muzzle->transform().position();
    // A muzzle within 1.5 units of the head means the rifle is held in the hands and not left at
    // the root or the origin.
    EXPECT_LT(glm::length(muzzle - e.head->transform().position()), 1.5f);
    EXPECT_EQ(e.animator->GetInteger("IdleIndex"), 1);
    e.IsDead(true);
    EXPECT_TRUE(e.fxRagdoll->EnableRagdoll());
    EXPECT_FALSE(e.animator->enabled());
    EXPECT_FALSE(e.weapon->muzzle->activeInHierarchy());  // the rifle was thrown off as a copy
    EXPECT_EQ(GameManager::instance->EnemyKillCount(), 1);
}

// A burst of deaths: past the budget the figure down longest settles at once, lies where it fell,
// and once out of the simulation is as lively as before for whatever moves it next.
TEST_F(EnemyTest, ABurstOfDeathsSettlesTheOldestFiguresAndLeavesThemLying) {
    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.layer(platform::Layers::NameToLayer("Ground"));
    // The box is 1 high and centred at -0.5, so its top lies at height 0, which the height checks
    // further down rely on.
    ground.transform().position({0, -0.5f, 0});
    ground.Add<platform::BoxCollider>().size({200, 1, 200});
    std::vector<Enemy*> soldiers;
    // Two more than may move at once, so exactly the two that died first have to settle.
    for (std::size_t i = 0; i < RagdollBudget::kMoving + 2; ++i) {
        platform::SceneObject* made =
            platform::Assets::Instantiate(world, "PF Enemy Rifleman", &targetArea->transform()).value();
        // A grid of four per row, 3 units apart, keeps the falling figures off each other: i = 5
        // stands at (3, 0, 3).
        made->transform().position({static_cast<float>(i % 4) * 3, 0, static_cast<float>(i / 4) * 3});
        soldiers.push_back(made->Get<Enemy>());
    }
    Frames(2);
    // Taken before the deaths, since settling raises the drag and the end of the test checks that
    // the old value is back.
    const float ownAngularDrag = soldiers[0]->fxRagdoll->rigidbodies[0]->angularDrag();
    // The order of the list is the order of death, which makes figures 0 and 1 the oldest.
    for (Enemy* e : soldiers) e->IsDead(true);
    EXPECT_TRUE(soldiers[0]->fxRagdoll->IsSettling());
    EXPECT_TRUE(soldiers[1]->fxRagdoll->IsSettling());
    EXPECT_FALSE(soldiers[2]->fxRagdoll->IsSettling());
    EXPECT_EQ(world.Service<RagdollBudget>().Moving(), RagdollBudget::kMoving);
    EXPECT_GT(soldiers[0]->fxRagdoll->rigidbodies[0]->angularDrag(), ownAngularDrag);
    Seconds(8);
    auto& physics = world.Service<platform::PhysicsWorld>();
    // Once the figures are at rest no body may be left in the simulation, or each death would go
    // on costing time.
    EXPECT_EQ(physics.SimulatedBodyCount(), 0u);
    for (Enemy* e : soldiers) {
        for (const auto& bone : e->fxRagdoll->rigidbodies) {
            EXPECT_TRUE(bone->IsSleeping());
            EXPECT_LT(bone->transform().position().y, 0.6f);  // down on the ground, not frozen standing
            EXPECT_GT(bone->transform().position().y, -0.05f);
        }
    }
    EXPECT_FALSE(soldiers[0]->fxRagdoll->IsSettling());
    EXPECT_EQ(soldiers[0]->fxRagdoll->rigidbodies[0]->angularDrag(), ownAngularDrag);
}

TEST_F(EnemyTest, AFigureDownAWhileSettlesAndIsItselfAgainOnceAtRest) {
    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.layer(platform::Layers::NameToLayer("Ground"));
    ground.transform().position({0, -0.5f, 0});
    ground.Add<platform::BoxCollider>().size({200, 1, 200});
    platform::SceneObject* made = platform::Assets::Instantiate(world, "PF Enemy Rifleman", &targetArea->transform()).value();
    Enemy& e = *made->Get<Enemy>();
    Frames(2);
    platform::Rigidbody& pelvis = *e.fxRagdoll->rigidbodies[0];
    // Kept from before the death: settling raises the threshold so that the body falls asleep
    // sooner, and it must be restored afterwards.
    const float threshold = pelvis.sleepThreshold();
    e.IsDead(true);
    Seconds(1);
    EXPECT_FALSE(e.fxRagdoll->IsSettling());  // alone, it falls as it will
    // Now 1.6 s after the death: a figure down this long settles even with the budget far from
    // used up, while at 1 s it did not.
    Seconds(0.6f);
    EXPECT_TRUE(e.fxRagdoll->IsSettling());
    EXPECT_GT(pelvis.sleepThreshold(), threshold);
    Seconds(4);
    EXPECT_FALSE(e.fxRagdoll->IsSettling());
    EXPECT_TRUE(pelvis.IsSleeping());
    EXPECT_EQ(pelvis.sleepThreshold(), threshold);
    EXPECT_LT(pelvis.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace gyre::testing
