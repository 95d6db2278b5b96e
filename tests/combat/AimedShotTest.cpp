// Every weapon of the catalogue as a player fires it: the pointer over a shipped target, the
// level's aim ray and firing path, the shipped projectiles, and what the hit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../enemies/LevelScene.h"
#include "combat/Bullet.h"
#include "combat/BulletRailgun.h"
#include "combat/destructibles/Building.h"
#include "effects/FXUtils.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/EnemyTarget.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progress/DataManager.h"
#include "progress/WeaponData.h"

namespace gyre::testing {
namespace {

const char* const kWeapons[] = {"Weapon Machine Gun", "Weapon Rocket Pod",    "Weapon Tesla Coil",
                                "Weapon Twin Cannon", "Weapon Plasma Cannon", "Weapon Swarm Missile",
                                "Weapon Shotgun",     "Weapon Laser",         "Weapon Railgun"};

class AimedShotTest : public LevelScene, public ::testing::WithParamInterface<const char*> {
protected:
    AimedShotTest() {
        platform::Screen::Size(1280, 720);
        platform::Input::Reset();
        Ground();

        hud.Make(world, false);
        level = &Level({0, 20, 40});
        Muzzles();
        camera = &PlayerView();

        weapon = std::make_shared<WeaponData>(*dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord(GetParam())));
        Frames(1);
    }

    // Puts the finger over `point` and checks that the aim ray meets `expected` (or anything).
    void Aim(platform::Vec3 point) { PointAt(*camera, point); }
    std::optional<platform::RaycastHit> AimRay() {
        const platform::Ray ray = camera->ScreenPointToRay(platform::Input::Current().PointerPosition());
        return physics().Raycast(ray.origin, ray.direction, platform::PhysicsWorld::kUnlimited,
                                 DataManager::GlobalData().PlayerAimLayers());
    }

    // Holds fire for `seconds`, then lets the projectiles fly out. Each projectile's launch line
    // is noted in the frame it appears. Projectiles and hit effects come from pools: one has ended
    // once it is gone or inactive, and one active again is a new shot or a new effect.
    struct Line {
        platform::Vec3 from, dir;
        platform::Ref<platform::SceneObject> projectile;
        bool throughSoldier = false;  // its launch line passes through a soldier
        int killsAtEnd = -1;          // the level's kill count once the projectile has ended
    };
    std::vector<Line> Burst(float seconds, float flight = 1.5f) {
        const std::vector<std::string> names = HitEffectNames();
        level->weapons = {WeaponInfo{weapon, 0, {}}};
        level->ApplyWeapons();
        level->CurWeaponIndex(0);
        level->IsFiring(true);
        std::vector<Line> lines;
        std::vector<platform::Ref<platform::SceneObject>> known;  // in flight or playing
        const auto seen = [&known](platform::SceneObject* o) {
            return std::any_of(known.begin(), known.end(), [o](const auto& k) { return k.get() == o; });
        };
        const auto ended = [](const platform::SceneObject* o) { return !o || o->IsDestroying() || !o->activeSelf(); };
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames + static_cast<int>(flight / kFrame); ++i) {
            if (i == frames) level->IsFiring(false);
            Frames(1);
            for (Line& line : lines) {
                if (line.killsAtEnd < 0 && ended(line.projectile.get())) line.killsAtEnd = level->EnemyKillCount();
            }
            std::erase_if(known, [&ended](const auto& k) { return ended(k.get()); });
            for (platform::SceneObject* root : world.roots()) {
                if (!root->Get<Bullet>() || ended(root)) continue;
                if (seen(root)) continue;
                known.push_back(root);
                Note(root);
                Line& line = lines.emplace_back(Line{root->transform().position(), root->transform().forward(), root});
                line.throughSoldier = physics()
                                          .Raycast(line.from, line.dir, platform::PhysicsWorld::kUnlimited,
                                                   platform::Layers::Mask({"Enemy"}))
                                          .has_value();
            }
            for (platform::SceneObject* root : world.roots()) {
                if (std::find(names.begin(), names.end(), root->name()) == names.end() || ended(root) || seen(root))
                    continue;
                known.push_back(root);
                Note(root);
                effects.push_back(root->transform().position());
            }
        }
        return lines;
    }
    void Note(platform::SceneObject* o) {
        if (std::none_of(seenObjects.begin(), seenObjects.end(), [o](const auto& m) { return m.get() == o; }))
            seenObjects.emplace_back(o);
    }
    // The root names of the weapon's hit effects: at the end and, for a slug, on the way.
    std::vector<std::string> HitEffectNames() {
        std::vector<std::string> names;
        for (const std::string& prefab : ProjectileTemplate().hitPrefabs) {
            if (auto made = platform::Assets::Instantiate(world, prefab)) {
                names.push_back(made.value()->name());
                world.Destroy(*made.value());
            }
        }
        return names;
    }
    // The weapon's projectile as its template makes it.
    struct Shape {
        int damage = 0;
        float breakRadius = 0;
        std::vector<std::string> hitPrefabs;
    };
    Shape ProjectileTemplate() {
        auto made = platform::Assets::Instantiate(world, weapon->bulletPrefab);
        const Bullet& bullet = *made.value()->Get<Bullet>();
        Shape shape{bullet.damage, bullet.breakRadius, {bullet.hitPrefab.name}};
        if (const auto* slug = dynamic_cast<const BulletRailgun*>(&bullet)) shape.hitPrefabs.push_back(slug->hitMedPrefab.name);
        made.value()->SetActive(false);
        world.Destroy(*made.value());
        return shape;
    }
    platform::SceneObject& Place(const char* templateName, platform::Vec3 at) {
        platform::SceneObject& o = *platform::Assets::Instantiate(world, templateName, &targetArea->transform()).value();
        o.transform().position(at);
        return o;
    }

    GameManager* level = nullptr;
    platform::Camera* camera = nullptr;
    std::shared_ptr<WeaponData> weapon;
    std::vector<platform::Vec3> effects;  // where hit effects appeared during the last burst
    std::vector<platform::Ref<platform::SceneObject>> seenObjects;  // every projectile and hit effect object seen
    LevelHud hud;
};

TEST_P(AimedShotTest, KillsTheSoldierUnderTheFinger) {
    const platform::Ref<Enemy> soldier = Place("PF Enemy Rifleman", {0, 0, 0}).Get<Enemy>();
    Place("PF Enemy Rifleman", {30, 0, -30});  // a second one keeps the level running
    Frames(1);
    Aim({0, 1.25f, 0});  // the torso
    const auto aimed = AimRay();
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->collider->object().layer(), Layer("Enemy"));
    const std::vector<Line> lines = Burst(3.0f);  // a player holds the trigger until he falls
    EXPECT_TRUE(!soldier || soldier->IsDead());  // a dead soldier may already be gone
    EXPECT_EQ(level->EnemyKillCount(), 1);
    // The first projectile whose line passes through him kills him where it meets him (side
    // muzzles aim a metre aside, and their wide blasts do the work).
    const auto through = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.throughSoldier; });
    if (through != lines.end()) {
        EXPECT_EQ(through->killsAtEnd, 1);
    }
}

TEST_P(AimedShotTest, ShootsDownAStillMissile) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    platform::SceneObject& missile = *platform::Assets::Instantiate(world, "PF Enemy Missle").value();
    missile.transform().position({0, 8, 10});
    missile.Get<platform::Rigidbody>()->isKinematic(true);
    missile.Get<EnemyBulletMissle>()->enabled(false);
    const platform::Ref<EnemyTarget> target = missile.Get<EnemyTarget>();
    const float maxHp = target->maxHp;
    Frames(1);
    Aim({0, 8, 10});
    const auto aimed = AimRay();
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->collider->object().layer(), Layer("Missle Enemy"));
    const int damage = ProjectileTemplate().damage;
    Burst(3.0f);
    const int hits = hud.MarkersShown();
    ASSERT_GE(hits, 1);
    if (static_cast<float>(hits * damage) >= maxHp) {
        EXPECT_FALSE(target) << hits << " hits of " << damage;
    } else {
        ASSERT_TRUE(target);
        EXPECT_FLOAT_EQ(target->HP(), maxHp - static_cast<float>(hits * damage));
    }
}

TEST_P(AimedShotTest, DamagesTheVehicleUnderTheFinger) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    const platform::Ref<EnemyTarget> truck = Place("PF Truck", {0, 0, 0}).Get<EnemyTarget>();
    Frames(1);
    Aim({0, 1.3f, 0});
    const auto aimed = AimRay();
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->collider->object().layer(), Layer("Enemy Vehicle"));
    const float maxHp = truck->maxHp;
    Burst(0.5f);
    // A heavy weapon may have destroyed it (and its wreck replaced it) by now.
    if (truck) EXPECT_LT(truck->HP(), maxHp);
    else EXPECT_EQ(level->VehicleDestroyCount(), 1);
}

TEST_P(AimedShotTest, HitEffectAppearsWhereTheShotMeetsTheGround) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    Frames(1);
    Aim({3, 0, -4});
    const auto aimed = AimRay();
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->collider->object().layer(), Layer("Ground"));
    const std::vector<Line> lines = Burst(kFrame, 0.8f);
    ASSERT_FALSE(lines.empty());
    // Each projectile's own aim point: its launch line (spread included) on the ground.
    std::vector<platform::Vec3> points;
    for (const Line& line : lines) points.push_back(line.from + line.dir * (-line.from.y / line.dir.y));
    const auto nearest = [](platform::Vec3 p, const std::vector<platform::Vec3>& among) {
        float best = 1e9f;
        for (const platform::Vec3& q : among) best = std::min(best, glm::distance(p, q));
        return best;
    };
    for (const platform::Vec3& p : points) EXPECT_LT(nearest(p, effects), 0.3f) << "aimed at " << p.x << ", " << p.z;
    for (const platform::Vec3& e : effects) EXPECT_LT(nearest(e, points), 0.3f) << "effect at " << e.x << ", " << e.z;
}

TEST_P(AimedShotTest, BreaksTheWallAndHidesTheShellAroundTheHit) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    platform::SceneObject& house = Place("PF Building House", {0, 0, 0});
    Frames(1);
    Aim({0.74f, 2, 2.47f});  // the middle of a front wall piece
    const auto aimed = AimRay();
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->collider->object().layer(), Layer("Building"));
    Burst(kFrame, 1.0f);
    const Building& building = *house.Get<Building>();
    const float reach = building.hideRadiusMultiplier * ProjectileTemplate().breakRadius + building.hideRadiusAdder;
    const std::vector<platform::Vec3>& hits = effects;
    ASSERT_FALSE(hits.empty());
    int hidden = 0;
    for (std::size_t i = 0; i < building.colors.size(); ++i) {
        if (building.colors[i].a > 0) continue;
        ++hidden;
        float nearest = 1e9f;
        for (const platform::Vec3& at : hits) nearest = std::min(nearest, glm::distance(at, building.vertices[i]));
        EXPECT_LE(nearest, reach + 1e-3f);
    }
    EXPECT_GT(hidden, 0);
    EXPECT_FALSE(debrisArea->transform().children().empty());
}

// Held for long, projectiles and hit effects come back from their pools: once warm, a burst makes
// no object, and shots taken again still land where their lines meet the ground.
TEST_P(AimedShotTest, AWarmBurstMakesNothingNewAndStillHitsWhereTheLinesMeetTheGround) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    Frames(1);
    Aim({3, 0, -4});
    Burst(3.0f);  // warm: the pools at the size the weapon's cadence needs
    const std::size_t warm = seenObjects.size();
    effects.clear();
    const std::vector<Line> lines = Burst(2.0f);
    EXPECT_EQ(seenObjects.size(), warm) << "projectiles or hit effects made anew in a warm burst";
    EXPECT_TRUE(std::all_of(seenObjects.begin(), seenObjects.end(), [](const auto& m) { return m.get() != nullptr; }));
    ASSERT_FALSE(effects.empty());
    for (const Line& line : lines) {
        const platform::Vec3 p = line.from + line.dir * (-line.from.y / line.dir.y);
        float nearest = 1e9f;
        for (const platform::Vec3& e : effects) nearest = std::min(nearest, glm::distance(p, e));
        EXPECT_LT(nearest, 0.3f) << "aimed at " << p.x << ", " << p.z;
    }
}

// A pooled projectile's trail stays where the shot ended, stops emitting and fades there, then
// goes back to its projectile; the next flight of that projectile carries it, emitting again.
TEST_P(AimedShotTest, TheTrailFadesWhereTheShotEndedAndFliesAgainWithIt) {
    Place("PF Enemy Rifleman", {30, 0, -30});
    Frames(1);
    Aim({3, 0, -4});
    level->weapons = {WeaponInfo{weapon, 0, {}}};
    level->ApplyWeapons();
    level->CurWeaponIndex(0);
    const auto inFlight = [this] {
        for (platform::SceneObject* root : world.roots()) {
            if (root->Get<Bullet>() && root->activeSelf()) return root;
        }
        return static_cast<platform::SceneObject*>(nullptr);
    };
    level->IsFiring(true);
    Frames(1);
    level->IsFiring(false);
    platform::SceneObject* shot = inFlight();
    ASSERT_NE(shot, nullptr);
    FXUtils* trail = shot->Get<Bullet>()->fx.get();
    if (!trail) GTEST_SKIP() << "the projectile has no trail";
    ASSERT_EQ(trail->transform().parent(), &shot->transform());
    int frames = 0;
    while (shot->activeSelf() && frames++ < 120) Frames(1);
    ASSERT_FALSE(shot->activeSelf()) << "the shot never ended";
    ASSERT_FALSE(shot->IsDestroying());
    EXPECT_EQ(trail->transform().parent(), nullptr);  // left behind at its place, fading
    EXPECT_FALSE(trail->IsPlaying());
    EXPECT_TRUE(trail->object().activeInHierarchy());
    EXPECT_LT(trail->transform().position().y, 3.0f);  // near the ground, where the shot ended
    Seconds(trail->autoDestroyDelay + 0.1f);
    ASSERT_FALSE(trail->IsDestroying());
    EXPECT_EQ(trail->transform().parent(), &shot->transform());  // back, waiting with its projectile
    EXPECT_FALSE(trail->object().activeInHierarchy());

    Seconds(weapon->reloadTime + weapon->fireInterval);
    level->IsFiring(true);
    Frames(1);
    level->IsFiring(false);
    ASSERT_EQ(inFlight(), shot);  // taken again
    EXPECT_EQ(trail->transform().parent(), &shot->transform());
    EXPECT_TRUE(trail->object().activeInHierarchy());
    EXPECT_TRUE(trail->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AimedShotTest, ::testing::ValuesIn(kWeapons),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param + 7;  // after "Weapon "
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace gyre::testing
