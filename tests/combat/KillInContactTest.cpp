// A shot a player fires at a soldier by a wall: its contact call breaks pieces loose (one query,
// then bodies set loose and moved under the debris area) and kills the soldier (a second query,
// which turns his bones into a ragdoll). The steps after it simulate what the call changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../enemies/LevelScene.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Ref.h"
#include "progress/WeaponData.h"

namespace gyre::testing {
namespace {

class KillInContactTest : public LevelScene {
protected:
    KillInContactTest() {
        platform::Screen::Size(1280, 720);
        platform::Input::Reset();
        Ground();
        level = &Level({0, 20, 40});
        Muzzles();
        camera = &PlayerView();
        const auto* record = dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord("Weapon Rocket Pod"));
        level->weapons = {WeaponInfo{std::make_shared<WeaponData>(*record), 0, {}}};
        level->ApplyWeapons();
        level->CurWeaponIndex(0);
        Frames(1);
    }
    platform::SceneObject& Place(const char* templateName, platform::Vec3 at) {
        platform::SceneObject& o = *platform::Assets::Instantiate(world, templateName, &targetArea->transform()).value();
        o.transform().position(at);
        return o;
    }
    // The finger over `point`; the aim ray's first collider there, on the layers the player aims at.
    platform::Collider* AimAt(platform::Vec3 point) {
        PointAt(*camera, point);
        const platform::Ray ray = camera->ScreenPointToRay(platform::Input::Current().PointerPosition());
        const auto hit = physics().Raycast(ray.origin, ray.direction, platform::PhysicsWorld::kUnlimited,
                                           platform::Layers::Mask({"Building", "Enemy"}));
        return hit ? hit->collider : nullptr;
    }
    GameManager* level = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(KillInContactTest, WhatOneShotsContactCallBreaksAndKillsIsSimulatedFromTheNextStep) {
    Place("PF Enemy Rifleman", {30, 0, -30});  // a second one keeps the level running
    Place("PF Building House", {0, 0, 0});
    const platform::Ref<Enemy> soldier = Place("PF Enemy Rifleman", {0.74f, 0, 3.2f}).Get<Enemy>();
    Frames(1);
    platform::Collider* aimed = AimAt({0.74f, 1.25f, 3.2f});  // his torso, the wall a step behind him
    ASSERT_NE(aimed, nullptr);
    ASSERT_EQ(aimed->object().layer(), Layer("Enemy"));
    ASSERT_TRUE(soldier && soldier->head);

    const float standing = soldier->head->transform().position().y;
    level->IsFiring(true);
    for (int i = 0; i < 120 && !soldier->IsDead(); ++i) Frames(1);
    level->IsFiring(false);
    ASSERT_TRUE(soldier->IsDead());
    EXPECT_GE(level->EnemyKillCount(), 1);
    // The wall was broken in the same call: its pieces set loose are in the debris area, simulated.
    const std::vector<platform::Transform*> loose = debrisArea->transform().children();
    EXPECT_FALSE(loose.empty());
    for (const platform::Transform* t : loose) {
        const auto* body = t->object().Get<platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(t->object().layer(), Layer("Debris"));
    }

    // The bodies his death set loose inside the call are simulated from the next step: he falls.
    Seconds(1.5f);
    ASSERT_TRUE(soldier);
    EXPECT_LT(soldier->head->transform().position().y, standing - 0.6f);
}

}  // namespace
}  // namespace gyre::testing
