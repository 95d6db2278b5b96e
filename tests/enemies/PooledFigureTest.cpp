// Soldiers and vehicles from the world's pool, as a level's spawning and top-ups take them: one
// given back and taken again must play, be hit through the aim ray, fall and throw off its parts
// exactly as a fresh one does, and a warm pool makes nothing new.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoldierScene.h"
#include "effects/FXUtils.h"
#include "effects/FXWeaponFiring.h"
#include "enemies/EnemyTarget.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/Pool.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progress/DataManager.h"
#include "progress/WeaponData.h"

namespace gyre::testing {
namespace {

class PooledFigureTest : public SoldierScene {
protected:
    PooledFigureTest() {
        platform::Screen::Size(1280, 720);
        platform::Input::Reset();
        Ground();
        hud.Make(world, false);
        level = &Level({0, 20, 40});
        Muzzles(false);
        camera = &PlayerView();
        weapon = std::make_shared<WeaponData>(
            *dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord("Weapon Machine Gun")));
        level->weapons = {WeaponInfo{weapon, 0, {}}};
        level->ApplyWeapons();
        level->CurWeaponIndex(0);
        // A soldier far off keeps the level running while the others fall.
        platform::Assets::Instantiate(world, "PF Enemy Rifleman", &targetArea->transform())
            .value()
            ->transform()
            .position({40, 0, -40});
        Frames(1);
    }

    platform::SceneObject& FromPool(const char* name, platform::Vec3 at) {
        platform::SceneObject* made = SpawnPooled(world, platform::TemplateRef{name}, at, platform::kIdentityQuat,
                                                  &targetArea->transform());
        EXPECT_NE(made, nullptr);
        return *made;
    }

    // The finger over `point`, the trigger held until `done` or three seconds, then let go and the
    // projectiles let fly out.
    template <class Done>
    void ShootAt(platform::Vec3 point, Done done) {
        PointAt(*camera, point);
        const platform::Ray ray = camera->ScreenPointToRay(platform::Input::Current().PointerPosition());
        const auto aimed = physics().Raycast(ray.origin, ray.direction, platform::PhysicsWorld::kUnlimited,
                                             DataManager::GlobalData().PlayerAimLayers());
        ASSERT_TRUE(aimed);
        level->IsFiring(true);
        for (int i = 0; i < 180 && !done(); ++i) Frames(1);
        level->IsFiring(false);
        Seconds(1.5f);
    }
    void Kill(const Enemy& e) {
        const platform::Vec3 at = e.transform().position();
        ShootAt({at.x, 1.25f, at.z}, [&e] { return e.IsDead(); });
        ASSERT_TRUE(e.IsDead());
    }

    // The thrown-off parts lying about: root copies of the figure's detachable parts.
    std::vector<platform::SceneObject*> Thrown(bool activeOnly) const {
        std::vector<platform::SceneObject*> found;
        for (platform::SceneObject* root : world.roots()) {
            if ((root->name() == "Helmet" || root->name() == "Rifle") && (!activeOnly || root->activeSelf())) {
                found.push_back(root);
            }
        }
        return found;
    }

    // How a figure lies once fallen: what moves freely, what is solid, what it threw off and where.
    struct Fall {
        int freeBones = 0, solidBones = 0, bones = 0;
        bool animated = true, outlined = true, weaponDead = false;
        std::string bodyMaterial;
        std::vector<std::string> thrown;  // name, layer, free and solid, for each part thrown off
        float lowestPart = 1e9f;          // the thrown-off parts have dropped to the ground
        bool partsOn = true;
    };
    Fall Fallen(const Enemy& e) const {
        Fall fall;
        for (const auto& bone : e.fxRagdoll->rigidbodies) {
            ++fall.bones;
            fall.freeBones += bone->isKinematic() ? 0 : 1;
            fall.solidBones += bone->Get<platform::Collider>()->isTrigger() ? 0 : 1;
        }
        fall.animated = e.animator->enabled();
        fall.outlined = e.outline->enabled();
        fall.weaponDead = e.weapon->IsDead();
        fall.bodyMaterial = e.renderer->material.name;
        for (const auto& part : e.fxRagdoll->detachableObjects) fall.partsOn = fall.partsOn && part->activeSelf();
        for (platform::SceneObject* copy : Thrown(true)) {
            const auto* body = copy->Get<platform::Rigidbody>();
            fall.thrown.push_back(copy->name() + " " + std::to_string(copy->layer()) + " " +
                                  (body && !body->isKinematic() ? "free" : "held") + " " +
                                  (copy->Get<platform::Collider>()->isTrigger() ? "trigger" : "solid"));
            fall.lowestPart = std::min(fall.lowestPart, copy->transform().position().y);
        }
        std::sort(fall.thrown.begin(), fall.thrown.end());
        return fall;
    }
    static void ExpectSame(const Fall& fresh, const Fall& again) {
        EXPECT_EQ(again.bones, fresh.bones);
        EXPECT_EQ(again.freeBones, fresh.freeBones);
        EXPECT_EQ(again.solidBones, fresh.solidBones);
        EXPECT_EQ(again.animated, fresh.animated);
        EXPECT_EQ(again.outlined, fresh.outlined);
        EXPECT_EQ(again.weaponDead, fresh.weaponDead);
        EXPECT_EQ(again.bodyMaterial, fresh.bodyMaterial);
        EXPECT_EQ(again.partsOn, fresh.partsOn);
        EXPECT_EQ(again.thrown, fresh.thrown);
        EXPECT_LT(again.lowestPart, 0.5f);
    }

    // The material a renderer draws when given the content material `name` (none: the default).
    static const platform::Material* Drawn(const std::string& name) {
        if (name.empty()) return &*platform::Material::Default();
        auto loaded = platform::Material::Load(name);
        return loaded ? loaded.value().get() : nullptr;
    }

    struct Pose {
        platform::Vec3 position;
        platform::Quat rotation;
    };
    static std::vector<Pose> Bones(const Enemy& e) {
        std::vector<Pose> poses;
        for (const auto& bone : e.fxRagdoll->rigidbodies) {
            poses.push_back({bone->transform().localPosition(), bone->transform().localRotation()});
        }
        return poses;
    }

    GameManager* level = nullptr;
    platform::Camera* camera = nullptr;
    std::shared_ptr<WeaponData> weapon;
    LevelHud hud;
};

TEST_F(PooledFigureTest, ASoldierTakenAgainIsAsAuthoredPlaysAndFallsAsAFreshOneDoes) {
    platform::SceneObject& made = FromPool("PF Enemy Rifleman", {0, 0, 0});
    const platform::Ref<Enemy> soldier = made.Get<Enemy>();
    const std::vector<Pose> authored = Bones(*soldier);
    const std::string livingMaterial = soldier->renderer->material.name;
    const std::string livingGun = soldier->weapon->meshRenderers[0]->material.name;
    Frames(1);
    Kill(*soldier);
    const Fall fresh = Fallen(*soldier);
    ASSERT_EQ(fresh.thrown.size(), 2u);  // helmet and rifle
    EXPECT_GT(fresh.freeBones, 0);
    EXPECT_EQ(level->EnemyKillCount(), 1);

    platform::Pool::Of(world).Release(made);
    platform::SceneObject& again = FromPool("PF Enemy Rifleman", {3, 0, 2});
    ASSERT_EQ(&again, &made);  // the same figure, not a new one
    Enemy& e = *soldier;
    EXPECT_FALSE(e.IsDead());
    EXPECT_FALSE(e.IsAlerted());
    EXPECT_FALSE(e.fxRagdoll->EnableRagdoll());
    const std::vector<Pose> back = Bones(e);
    ASSERT_EQ(back.size(), authored.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_LT(glm::length(back[i].position - authored[i].position), 1e-5f) << i;
        EXPECT_GT(std::abs(glm::dot(back[i].rotation, authored[i].rotation)), 1 - 1e-5f) << i;
    }
    for (const auto& bone : e.fxRagdoll->rigidbodies) {
        EXPECT_TRUE(bone->isKinematic());
        EXPECT_TRUE(bone->Get<platform::Collider>()->isTrigger());
        EXPECT_EQ(glm::length(bone->velocity()), 0.0f);
    }
    EXPECT_TRUE(e.animator->enabled());
    EXPECT_TRUE(e.outline->enabled());
    EXPECT_EQ(e.renderer->material.name, livingMaterial);
    EXPECT_EQ(&e.renderer->sharedMaterial(), Drawn(livingMaterial));
    EXPECT_FALSE(e.weapon->IsDead());
    EXPECT_EQ(e.weapon->meshRenderers[0]->material.name, livingGun);
    for (const auto& part : e.fxRagdoll->detachableObjects) EXPECT_TRUE(part->activeInHierarchy());
    EXPECT_TRUE(Thrown(true).empty());  // the copies lying about were put away with the figure
    EXPECT_EQ(e.onAttackReactionTimer, 0);
    EXPECT_FALSE(e.isShooting);
    EXPECT_GE(e.shootTimer, e.shootInterval.min);
    EXPECT_LE(e.shootTimer, e.shootInterval.max);
    Frames(1);
    EXPECT_EQ(e.animator->GetInteger("IdleIndex"), static_cast<int>(e.idleAction));
    EXPECT_EQ(e.animator->GetInteger("OnAttackIndex"), 0);

    // It plays: alerted, it takes the attack pose and fires at the aircraft.
    e.IsAlerted(true);
    e.shootInterval = {0.1f, 0.1f};
    int shots = 0;
    for (int i = 0; i < 240 && shots == 0; ++i) shots += Fired(1).first;
    EXPECT_GT(shots, 0);
    EXPECT_EQ(e.animator->GetInteger("OnAttackIndex"), static_cast<int>(e.onAttackAction));

    // Hit through the aim ray again, it falls as it did the first time and throws the same parts.
    Kill(e);
    ExpectSame(fresh, Fallen(e));
    EXPECT_EQ(&e.renderer->sharedMaterial(), Drawn(e.matDead.name));
    EXPECT_EQ(Thrown(false).size(), 2u);  // the parts thrown before, thrown again
    EXPECT_EQ(level->EnemyKillCount(), 2);
}

TEST_F(PooledFigureTest, AWarmPoolTopsUpAndKillsWithoutMakingNewObjects) {
    std::vector<platform::Ref<Enemy>> soldiers;
    for (int i = 0; i < 3; ++i) soldiers.emplace_back(FromPool("PF Enemy Rifleman", {i * 3.0f - 3, 0, 0}).Get<Enemy>());
    Frames(1);
    std::size_t warm = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            Kill(*soldiers[i]);
            platform::Pool::Of(world).Release(soldiers[i]->object());
            platform::SceneObject& back = FromPool("PF Enemy Rifleman", {i * 3.0f - 3, 0, 0});
            ASSERT_EQ(back.Get<Enemy>(), soldiers[i].get());
        }
        // After the first round every pool in play (projectiles, hit effects, blood, the parts'
        // copies) has what it needs.
        if (round == 1) warm = world.ObjectCount();
        if (round == 2) {
            EXPECT_EQ(world.ObjectCount(), warm);
        }
    }
    EXPECT_EQ(level->EnemyKillCount(), 9);
}

TEST_F(PooledFigureTest, ADestroyedPooledVehicleComesBackWholeAndItsWreckGoesBackToo) {
    platform::SceneObject& made = FromPool("PF Truck", {0, 0, 0});
    const platform::Ref<EnemyTarget> truck = made.Get<EnemyTarget>();
    const float maxHp = truck->maxHp;
    Frames(1);
    ShootAt({0, 1.3f, 0}, [&truck] { return truck->HP() <= 0; });
    ASSERT_TRUE(truck);  // given back, not deleted
    EXPECT_FALSE(made.activeSelf());
    EXPECT_EQ(level->VehicleDestroyCount(), 1);
    platform::SceneObject* wreck = truck->Wreck();
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(platform::Pool::Pooled(*wreck));

    platform::SceneObject& again = FromPool("PF Truck", {0, 0, 0});
    ASSERT_EQ(&again, &made);
    EXPECT_FLOAT_EQ(truck->HP(), maxHp);
    EXPECT_FALSE(truck->destroyed);
    platform::Pool::Of(world).Release(*wreck);
    Frames(1);
    ShootAt({0, 1.3f, 0}, [&truck] { return truck->HP() <= 0; });
    EXPECT_EQ(level->VehicleDestroyCount(), 2);
    EXPECT_EQ(truck->Wreck(), wreck);  // the wreck given back is the one taken again
    EXPECT_TRUE(wreck->activeSelf());
}

TEST_F(PooledFigureTest, AFlashOnTheGunOfAFallingSoldierGoesBackToItsPoolAndIsNotThrownOffWithTheRifle) {
    Enemy& e = *FromPool("PF Enemy Rifleman", {0, 0, 0}).Get<Enemy>();
    e.shootInterval = {0.1f, 0.1f};
    e.IsAlerted(true);
    platform::Transform& muzzle = e.weapon->muzzle->transform();
    for (int i = 0; i < 240 && muzzle.childCount() == 0; ++i) Frames(1);
    ASSERT_EQ(muzzle.childCount(), 1u);
    const platform::Ref<platform::SceneObject> flash = &muzzle.GetChild(0).object();
    ASSERT_TRUE(platform::Pool::Pooled(*flash));
    const std::size_t idle = platform::Pool::Of(world).IdleCount("PF FX Muzzle Flash");
    e.IsDead(true);  // what a hit does, while the flash still plays
    ASSERT_TRUE(flash);
    EXPECT_EQ(platform::Pool::Of(world).IdleCount("PF FX Muzzle Flash"), idle + 1);
    EXPECT_EQ(flash->transform().parent(), nullptr);
    const std::vector<platform::SceneObject*> thrown = Thrown(true);
    ASSERT_EQ(thrown.size(), 2u);
    for (platform::SceneObject* part : thrown) {
        for (const platform::Transform* child : part->transform().children()) {
            EXPECT_NE(child->object().name(), flash->name()) << part->name();
            for (const platform::Transform* below : child->children()) EXPECT_NE(below->object().name(), flash->name());
        }
    }
}

// Each press of the trigger starts the muzzle fire and each release ends it: the second press
// takes the first one's effect again, at the muzzle and playing.
TEST_F(PooledFigureTest, EachPressOfTheTriggerTakesTheMuzzleFireAgain) {
    const platform::Transform& muzzle = level->Patroller()->muzzle->transform();
    level->IsFiring(true);
    Frames(2);
    const platform::Ref<FXWeaponFiring> first = level->firingFX_L;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().activeInHierarchy());
    level->IsFiring(false);
    Frames(1);
    EXPECT_FALSE(first->object().activeInHierarchy());
    Aircraft().position({5, 22, 40});  // the muzzle has moved while the trigger was up
    Frames(1);
    level->IsFiring(true);
    const platform::Ref<FXWeaponFiring> second = level->firingFX_L;
    ASSERT_TRUE(second);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_TRUE(second->object().activeInHierarchy());
    EXPECT_LT(glm::length(second->transform().position() - muzzle.position()), 1e-4f);
    const FXUtils* flame = second->Get<FXUtils>();
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->IsPlaying());
    Frames(2);
    level->IsFiring(false);
}

}  // namespace
}  // namespace gyre::testing
