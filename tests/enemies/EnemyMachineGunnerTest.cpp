/*
 * Builds a machine gun nest by hand and checks how it wakes, turns, leads its aim, fires in bursts
 * and reuses its bullets. Nest wires two nested rotators and a muzzle under the target area and
 * fixes the timings, so that frame counts can be worked out in advance. An alert, set through
 * GameManager or on the gunner itself, starts the cycle of reaction, pause and burst. Fired steps
 * frames and returns the number of shots and the most in one frame.
 */
#include "enemies/EnemyMachineGunner.h"

#include <gtest/gtest.h>

#include "SoldierScene.h"
#include <cmath>
#include <set>

#include "platform/math/Rotation.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class EnemyMachineGunnerTest : public SoldierScene {
protected:
    EnemyMachineGunnerTest() { Level({0, 20, 40}, 0.2f); }
    EnemyMachineGunner& Nest(platform::Range reaction, platform::Vec3 at = {10, 0, 0}) {
        // The rotators, muzzle and timings are assigned after the component is added, so the hold
        // keeps it from starting on half-filled fields; Awaken comes last for the same reason.
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Nest", &targetArea->transform());
        o.transform().position(at);
        EnemyMachineGunner& g = o.Add<EnemyMachineGunner>();
        platform::SceneObject& h = world.CreateObject("Rotator H", &o.transform());
        platform::SceneObject& v = world.CreateObject("Rotator V", &h.transform());
        v.transform().localPosition({0, 1, 0});
        platform::SceneObject& muzzle = world.CreateObject("Muzzle", &v.transform());
        muzzle.transform().localPosition({0, 0, 1});
        g.rotatorH = h;
        g.rotatorV = v;
        g.muzzle = muzzle;
        g.bulletPrefab.name = "PF Test Bullet";
        g.alertReactionTimeRange = reaction;
        g.shootTime = {0.5f, 0.5f};
        // Ranges with equal ends take the chance out of the draw: bursts last 0.5 s and pauses 0.3
        // s.
        g.shootInterval = {0.3f, 0.3f};
        g.fireInterval = 0.05f;
        g.aimOffsetMax = 0;
        world.Awaken(o);
        return g;
    }
    // Cosine of the horizontal angle between the joint's forward axis and the target: 1 is facing
    // it, 0 a quarter turn off. Height is dropped, so a target straight above or below the joint
    // has no direction to normalize and must not be passed.
    static float Facing(const platform::Transform& joint, platform::Vec3 target) {
        const platform::Vec3 to = target - joint.position();
        return glm::dot(glm::normalize(platform::Vec3{joint.forward().x, 0, joint.forward().z}),
                        glm::normalize(platform::Vec3{to.x, 0, to.z}));
    }
};

TEST_F(EnemyMachineGunnerTest, AsleepItNeitherTurnsNorFires) {
    EnemyMachineGunner& g = Nest({0.5f, 0.5f});
    EXPECT_EQ(Fired(120).first, 0);
    EXPECT_EQ(g.rotatorH->transform().rotation(), platform::kIdentityQuat);
}

TEST_F(EnemyMachineGunnerTest, LeadsByTheDistanceTheAircraftCoversWhileTheBulletFlies) {
    EnemyMachineGunner& g = Nest({0, 0});
    Frames(1);
    const float distance = glm::length(Aircraft().position() - g.muzzle->transform().position());
    // The bullet needs distance / 50 seconds at the template's speed of 50; times the aircraft's
    // linear speed, that is the stretch it covers meanwhile.
    EXPECT_NEAR(g.aimForward, GameManager::instance->HoverLinearSpeed() * distance / 50, 0.05f);
}

TEST_F(EnemyMachineGunnerTest, SwingsOntoTheAircraftBeforeItsFirstBurst) {
    EnemyMachineGunner& g = Nest({1, 1}, {40, 0, 40});  // a quarter turn to the left
    GameManager::instance->IsEnemyAlerted(true);
    EXPECT_EQ(Fired(30).first, 0);
    // 30 frames are half of the 1 s reaction time, so half of the 90 degree swing is done and the
    // cosine should be near that of 45 degrees.
    const float halfway = Facing(g.rotatorH->transform(), Aircraft().position());
    EXPECT_EQ(Fired(31).first, 0);  // the swing's last frame still belongs to it
    EXPECT_GT(Facing(g.rotatorH->transform(), Aircraft().position()), 0.999f);
    EXPECT_NEAR(halfway, std::cos(glm::radians(45.0f)), 0.05f);
    EXPECT_GT(Fired(60).first, 0);
}

TEST_F(EnemyMachineGunnerTest, WithoutAReactionTimeItGoesStraightToAimingAndPausing) {
    EnemyMachineGunner& g = Nest({0, 0});
    GameManager::instance->IsEnemyAlerted(true);
    Frames(1);
    EXPECT_GT(Facing(g.rotatorH->transform(), Aircraft().position()), 0.999f);
    EXPECT_FALSE(g.isShooting);
    // The pause is drawn as 0.3 s, so a smaller value shows that it is already running down after
    // a single frame.
    EXPECT_LT(g.shootTimer, 0.3f);
}

TEST_F(EnemyMachineGunnerTest, BurstsNeedNoSightAndStayAfterTheLevelIsDeAlerted) {
    EnemyMachineGunner& g = Nest({0, 0});
    Wall({5, 5, 20});
    GameManager::instance->IsEnemyAlerted(true);
    const auto [total, most] = Fired(120);
    // Two seconds hold about 1.1 s of firing after the pauses, near 22 shots at one per 0.05 s;
    // more than 10 leaves room for frame rounding.
    EXPECT_GT(total, 10);
    EXPECT_EQ(most, 1);
    GameManager::instance->IsEnemyAlerted(false);
    EXPECT_TRUE(g.IsAlerted());
    EXPECT_GT(Fired(120).first, 0);
}

TEST_F(EnemyMachineGunnerTest, EachBulletHeadsForAPointAheadOfTheAircraft) {
    EnemyMachineGunner& g = Nest({0, 0});
    Frames(1);
    // Set after the frame and followed directly by Fire, so that no update can replace the lead of
    // 4 by a computed one.
    g.aimForward = 4;
    g.Fire();
    platform::SceneObject* bullet = nullptr;
    for (platform::SceneObject* root : world.roots()) {
        if (root->Get<EnemyBullet>()) bullet = root;
    }
    ASSERT_NE(bullet, nullptr);
    const platform::Vec3 aim = Aircraft().position() - Aircraft().right() * 4.0f;
    const platform::Vec3 from = g.muzzle->transform().position();
    EXPECT_GT(glm::dot(bullet->transform().forward(), glm::normalize(aim - from)), 0.99999f);
}

// Bullets come from a pool: ten seconds of bursts make no more bullet objects than fly at once,
// and the ones taken again fly anew from the muzzle and still hit the aircraft.
TEST_F(EnemyMachineGunnerTest, BulletsArePooledAndOnesTakenAgainStillHitTheAircraft) {
    folder.Write("templates/PF Pooled Bullet.json",
                 R"({"name": "Pooled Bullet", "layer": "Bullet Enemy", "components": [
                     {"type": "Rigidbody", "useGravity": false, "mass": 0.05, "collisionDetectionMode": "Swept"},
                     {"type": "SphereCollider", "radius": 0.15},
                     {"type": "EnemyBullet", "damage": 1, "speed": 50, "lifeTime": 1.2}]})");
    EnemyMachineGunner& g = Nest({0, 0});
    // The name is replaced before the first frame after Nest, so no shot of the other template
    // gets into the counts.
    g.bulletPrefab.name = "PF Pooled Bullet";
    g.IsAlerted(true);
    // With no shield and 1000 HP, the hits show up directly as lost HP and the aircraft outlasts
    // the ten seconds.
    PlayerManager::currentShieldCount(0);
    PlayerManager::currentHP(1000);
    // Ids are kept instead of pointers, since the address of a destroyed object could be given to
    // a new one and hide it from the count.
    std::set<std::uint64_t> made;
    int peak = 0;
    int shots = 0;
    for (int second = 0; second < 10; ++second) {
        shots += Fired(60).first;
        for (platform::SceneObject* root : world.roots()) {
            if (root->Get<EnemyBullet>()) made.insert(root->id());
        }
        // The peak is sampled once a second and can miss a slightly higher moment, which the
        // margin of 2 below allows for.
        peak = std::max(peak, Bullets());
    }
    EXPECT_GT(shots, 3 * static_cast<int>(made.size()));
    EXPECT_LE(static_cast<int>(made.size()), peak + 2);
    const float lost = 1000 - PlayerManager::currentHP();
    // Aimed with the lead and no scatter: about a third reach the box of the circling aircraft, as
    // many as when every shot is a new bullet; a relaunch gone wrong (no speed, the old place) hits none.
    EXPECT_GT(lost, 0.25f * static_cast<float>(shots));
    EXPECT_LE(lost, static_cast<float>(shots));
}

}  // namespace
}  // namespace gyre::testing
