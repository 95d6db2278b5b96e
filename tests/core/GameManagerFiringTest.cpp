// Firing and the weapon slots of the level controller.
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "effects/FXWeaponFiring.h"
#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "progress/BuffData.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class FiringTest : public LevelTest {
protected:
    // Holds fire for `frames` frames and returns the projectiles made meanwhile.
    std::size_t Hold(int frames) {
        const std::size_t before = Projectiles().size();
        level->IsFiring(true);
        std::size_t made = 0;
        for (int i = 0; i < frames; ++i) {
            const std::size_t now = Projectiles().size();
            Frames(1);
            made += Projectiles().size() - now;
        }
        (void)before;
        return made;
    }
    // Nearest of the three muzzles to `where`.
    std::string Side(platform::Vec3 where) const {
        const float l = glm::distance(where, aircraft->muzzleL->transform().position());
        const float r = glm::distance(where, aircraft->muzzleR->transform().position());
        const float c = glm::distance(where, aircraft->muzzle->transform().position());
        return l < r && l < c ? "L" : r < c ? "R" : "C";
    }
};

TEST_F(FiringTest, ThreeShotsOfFourThenAReload) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(3, 4, 0.1f, 0.5f)});
    Frames(1);
    const int rest = level->runtimeWeapons[0]->ammoRest;
    EXPECT_EQ(rest, 2147483647 - 3);
    EXPECT_EQ(Hold(30), 12u);  // 0.5 s: three shots, then the clip is empty and fire stops
    EXPECT_EQ(level->ShotCount(), 3);
    EXPECT_FALSE(level->isFiring);
    EXPECT_EQ(level->runtimeWeapons[0]->ammoCur, 0);
    EXPECT_GT(level->runtimeWeapons[0]->reloadTimer, 0);
    EXPECT_TRUE(level->IsEnemyAlerted());
    level->IsFiring(true);  // pressing during the reload does not fire
    EXPECT_FALSE(level->isFiring);
    Seconds(0.5f);
    EXPECT_EQ(level->runtimeWeapons[0]->ammoCur, 3);
    EXPECT_EQ(level->runtimeWeapons[0]->reloadTimer, 0);
    EXPECT_EQ(level->runtimeWeapons[0]->ammoRest, rest - 3);
}

// A weapon whose projectile template is missing fires nothing; the log says so once, not per shot.
TEST_F(FiringTest, AMissingProjectileTemplateIsLoggedOnce) {
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(10, 2, 0.1f);
    weapon->bulletPrefab = "PF No Such Bullet";
    Arm({weapon});
    Frames(1);
    platform::LogCapture log;
    EXPECT_EQ(Hold(60), 0u);
    EXPECT_GT(level->ShotCount(), 3);
    EXPECT_EQ(log.Count("weapon \"Test Gun\" cannot fire: templates/PF No Such Bullet.json"), 1);
}

TEST_F(FiringTest, DoubleShooterThrowsFourForOneUnit) {
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(10, 2, 1.0f);
    weapon->doubleShooter = true;
    Arm({weapon});
    Frames(1);
    EXPECT_EQ(Hold(1), 4u);
    EXPECT_EQ(level->runtimeWeapons[0]->ammoCur, 9);
    int left = 0, right = 0;
    for (platform::SceneObject* p : Projectiles()) {
        const std::string side = Side(p->transform().position());
        left += side == "L";
        right += side == "R";
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
}

TEST_F(FiringTest, AlternatingWeaponGoesLeftRightLeft) {
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(10, 2, 0.1f);
    weapon->leftRightAlt = true;
    Arm({weapon});
    Frames(1);
    std::vector<std::string> sides;
    level->IsFiring(true);
    while (sides.size() < 6) {
        std::vector<platform::SceneObject*> before = Projectiles();
        Frames(1);
        for (platform::SceneObject* p : Projectiles()) {
            if (std::find(before.begin(), before.end(), p) == before.end()) sides.push_back(Side(p->transform().position()));
        }
    }
    EXPECT_EQ(sides, (std::vector<std::string>{"L", "L", "R", "R", "L", "L"}));
}

TEST_F(FiringTest, SlotChangeResetsTheFireTimerWhileTheOldSlotReloads) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(1, 1, 0.8f, 1.0f), Weapon(5, 1, 0.8f)});
    Frames(1);
    level->IsFiring(true);
    Frames(1);
    ASSERT_GT(level->fireIntervalTimer, 0);
    ASSERT_GT(level->runtimeWeapons[0]->reloadTimer, 0);
    level->CurWeaponIndex(1);
    EXPECT_EQ(level->fireIntervalTimer, 0);
    EXPECT_EQ(Hold(1), 1u);  // the new slot fires at once
    const float reload = level->runtimeWeapons[0]->reloadTimer;
    Frames(6);
    EXPECT_LT(level->runtimeWeapons[0]->reloadTimer, reload);
}

TEST_F(FiringTest, AimRayThatHitsNothingAimsAtTheOrigin) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(5, 1)});
    camera->transform().rotation(platform::LookRotation(platform::Vec3{0, 1, 0.1f}));  // at the sky
    Frames(1);
    const platform::Vec3 from = aircraft->muzzle->transform().position();
    const platform::Vec3 direction = level->Fire_Internal(nullptr, platform::Vec3{0, 0, 0});
    EXPECT_NEAR(glm::dot(direction, platform::Normalized(-from)), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(level->PlayerAimDir(), direction), 1, 1e-5f);
    const platform::Vec3 offset{3, 0, 0};
    const platform::Vec3 shifted = level->Fire_Internal(aircraft->muzzleR.get(), offset);
    const platform::Vec3 right = aircraft->muzzleR->transform().position();
    EXPECT_NEAR(glm::dot(shifted, platform::Normalized(offset - right)), 1, 1e-5f);
    // The aim recorded for a side muzzle is the centre muzzle's line to the unshifted point.
    EXPECT_NEAR(glm::dot(level->PlayerAimDir(), platform::Normalized(-from)), 1, 1e-5f);
}

TEST_F(FiringTest, AimRayFindsThePointUnderThePointer) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(5, 1)});
    platform::SceneObject& wall = world.CreateObject("Wall");
    wall.transform().position({0, 0, 0});
    wall.Add<platform::BoxCollider>().size({200, 1, 200});
    camera->transform().position({0, 50, 0});
    camera->transform().rotation(platform::LookRotation(platform::Vec3{0, -1, 0}, platform::Vec3{0, 0, 1}));
    platform::Input::Current().Push(platform::InputEvent::PointerMove({640, 360}));  // the screen's middle
    Frames(1);
    const platform::Vec3 from = aircraft->muzzle->transform().position();
    const platform::Vec3 direction = level->Fire_Internal(nullptr, platform::Vec3{0, 0, 0});
    EXPECT_NEAR(glm::dot(direction, platform::Normalized(platform::Vec3{0, 0.5f, 0} - from)), 1, 1e-4f);
}

TEST_F(FiringTest, DamageBuffsCompound) {
    OwnContent().Write("data/Buff Half.json", R"({"type": "BuffData", "addDamage": 0.5})");
    OwnContent().Write("data/Buff Big.json", R"({"type": "BuffData", "largeBullet": true})");
    OwnContent().Write("templates/PF Bullet Test.json",
                       R"({"name": "Bullet", "components": [{"type": "Bullet", "damage": 10, "breakRadius": 2}]})");
    WriteGlobal(R"("buffs": ["record:Buff Half", "record:Buff Big"])");
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(5, 1);
    weapon->bulletPrefab = "PF Bullet Test";
    Arm({weapon});
    struct Case {
        std::vector<const BuffData*> buffs;
        int damage;
        float breakRadius;
    };
    const auto* half = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff Half"));
    const auto* big = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff Big"));
    ASSERT_TRUE(half && big);
    for (const Case& c : {Case{{}, 10, 2}, Case{{half}, 15, 2}, Case{{half, half}, 22, 2}, Case{{big}, 10, 3}}) {
        PlayerManager::CurrentBuffs(c.buffs);
        level->Fire_Internal(nullptr, platform::Vec3{0, 0, 0});
        const Bullet* made = nullptr;
        for (platform::SceneObject* root : world.roots()) {
            if (auto* b = root->Get<Bullet>(); b && !root->IsDestroying()) made = b;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->damage, c.damage);
        EXPECT_FLOAT_EQ(made->breakRadius, c.breakRadius);
        world.Destroy(const_cast<platform::SceneObject&>(made->object()));
        Frames(1);
    }
}

TEST_F(FiringTest, BuffMaterialDrawsTheShippedProjectile) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(5, 1)});
    const auto* heavy = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff Heavy Shells"));
    ASSERT_NE(heavy, nullptr);
    PlayerManager::CurrentBuffs(std::vector<const BuffData*>{heavy});
    level->Fire_Internal(nullptr, platform::Vec3{0, 0, 0});
    const std::vector<platform::SceneObject*> made = Projectiles();
    ASSERT_EQ(made.size(), 1u);
    const auto* renderer = made[0]->Get<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material.name, heavy->bulletMaterial);
    EXPECT_FLOAT_EQ(made[0]->Get<Bullet>()->breakRadius, 1.5f * 1.5f);  // the shipped 1.5, half as large again
}

// A projectile comes back from its pool once it has hit, and the next shot takes it again: with the
// buffs of that shot added once to the template's values, and the template's look where no buff
// gives another.
TEST_F(FiringTest, AShotTakenAgainFromThePoolCarriesOnlyItsOwnShotsBuffs) {
    MakeLevel({"Enemy A"});
    Arm({Weapon(50, 1)});
    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.layer(platform::Layers::NameToLayer("Ground"));
    ground.transform().position({0, -0.5f, 0});
    ground.Add<platform::BoxCollider>().size({400, 1, 400});
    const auto* half = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff Power Rounds"));  // +50 %
    const auto* heavy = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff Heavy Shells"));
    ASSERT_TRUE(half && heavy);
    struct Shot {
        std::vector<const BuffData*> buffs;
        int damage;  // the shipped 12
        float breakRadius;  // the shipped 1.5
        std::string material;
    };
    platform::SceneObject* first = nullptr;
    for (const Shot& s : {Shot{{half, heavy}, 18, 2.25f, heavy->bulletMaterial}, Shot{{half}, 18, 1.5f, "Tracer Yellow"},
                          Shot{{}, 12, 1.5f, "Tracer Yellow"}}) {
        PlayerManager::CurrentBuffs(s.buffs);
        level->Fire_Internal(nullptr, platform::Vec3{0, 0, 0});  // no aim ray hit: at the origin, on the ground
        const std::vector<platform::SceneObject*> made = Projectiles();
        ASSERT_EQ(made.size(), 1u);
        if (!first) first = made[0];
        EXPECT_EQ(made[0], first);
        const Bullet& bullet = *made[0]->Get<Bullet>();
        EXPECT_EQ(bullet.damage, s.damage);
        EXPECT_FLOAT_EQ(bullet.breakRadius, s.breakRadius);
        EXPECT_EQ(made[0]->Get<platform::MeshRenderer>()->material.name, s.material);
        Seconds(1.5f);  // long enough to reach the ground
        EXPECT_TRUE(Projectiles().empty());
        EXPECT_FALSE(first->activeSelf());
        EXPECT_FALSE(first->IsDestroying());
    }
}

// Losing with the finger down lets go of the trigger: the muzzle effect goes and the firing loop
// stops, as when the finger lifts.
TEST_F(FiringTest, GameOverLetsGoOfTheTrigger) {
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(50, 1, 0.1f);
    weapon->firingPrefab = "PF Firing Machine Gun";
    weapon->audioFireLoop = "Firing Loop";
    Arm({weapon});
    Frames(1);
    level->IsFiring(true);
    Frames(3);
    const platform::Ref<FXWeaponFiring> effect = level->firingFX_L;
    const platform::Ref<AudioUnit> loop = level->auFiringLoop;
    ASSERT_TRUE(effect);
    ASSERT_TRUE(loop && loop->IsPlaying());
    PlayerManager::currentHP(0);
    Frames(1);
    EXPECT_FALSE(level->isFiring);
    // Gone: deleted, or back in its pool and out of sight.
    EXPECT_TRUE(!effect || !effect->object().activeInHierarchy());
    EXPECT_FALSE(level->firingFX_L);
    EXPECT_FALSE(level->auFiringLoop);
}

// The loop's pooled unit is let go of once stopped: a later release (the clip ran dry, then the
// finger lifts) leaves alone the sound that took the unit meanwhile.
TEST_F(FiringTest, AStoppedLoopsUnitIsNotStoppedAgainUnderAnotherSound) {
    MakeLevel({"Enemy A"});
    auto weapon = Weapon(50, 1, 0.1f);
    weapon->audioFireLoop = "Firing Loop";
    Arm({weapon});
    Frames(1);
    level->IsFiring(true);
    Frames(3);
    AudioUnit* unit = level->auFiringLoop.get();
    ASSERT_NE(unit, nullptr);
    level->IsFiring(false);
    Seconds(1.0f);  // past any fade-out: the unit is idle again
    ASSERT_FALSE(unit->IsPlaying());
    AudioUnit* other = AudioCenter::Instance()->Play("Firing Loop");
    ASSERT_EQ(other, unit) << "the pool hands the idle unit out again";
    level->IsFiring(false);
    Seconds(1.0f);  // a stop would have faded it out by now
    EXPECT_TRUE(other->IsPlaying());
}

}  // namespace
}  // namespace gyre::testing
