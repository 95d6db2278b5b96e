#pragma once
// A soldier of the target area built in code: a body collider on "Enemy", a head, an outline, a
// ragdoll without bones and, if asked, a gun with its muzzle firing the test bullet.
#include <map>
#include <string>

#include "EnemyTemplates.h"
#include "LevelScene.h"
#include "effects/FXRagdoll.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"

namespace gyre::testing {

class SoldierScene : public LevelScene {
protected:
    SoldierScene() {
        WriteEnemyBullet(folder, 50);
        folder.Write("templates/PF Test Blood.json", R"({"name": "Test Blood"})");
        folder.Write("templates/PF Test Blood Green.json", R"({"name": "Test Blood Green"})");
        folder.Write("templates/PF Test Burn.json",
                     R"({"name": "Test Burn", "components": [{"type": "FXUtils"}, {"type": "ParticleSystem"}]})");
    }

    Enemy& Soldier(bool armed = true, platform::Vec3 at = {0, 0, 0}) {
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Enemy Soldier", &targetArea->transform());
        o.transform().position(at);
        Enemy& e = o.Add<Enemy>();
        e.animator = &o.Add<Animator>();
        e.fxRagdoll = &o.Add<FXRagdoll>();
        e.fxRagdoll->animator = e.animator.get();
        e.outline = &o.Add<platform::Outline>();
        platform::SceneObject& body = world.CreateObject("Body", &o.transform());
        body.layer(Layer("Enemy"));
        body.transform().localPosition({0, 1, 0});
        body.Add<platform::BoxCollider>().size({0.5f, 1.8f, 0.3f});
        body.Add<platform::MeshFilter>().primitive = platform::PrimitiveType::Box;
        e.renderer = &body.Add<platform::MeshRenderer>();
        e.matDead.name = "Soldier Dead";
        platform::SceneObject& head = world.CreateObject("Head", &o.transform());
        head.transform().localPosition({0, 1.7f, 0});
        e.head = head;
        if (armed) {
            platform::SceneObject& gun = world.CreateObject("Gun", &o.transform());
            gun.transform().localPosition({0.3f, 1.3f, 0.3f});
            EnemyWeapon& w = gun.Add<EnemyWeapon>();
            platform::SceneObject& muzzle = world.CreateObject("Muzzle", &gun.transform());
            muzzle.transform().localPosition({0, 0, 0.6f});
            w.muzzle = muzzle;
            w.bulletPrefab.name = "PF Test Bullet";
            e.weapon = &w;
        }
        e.bloodFxPrefab.name = "PF Test Blood";
        e.bloodGreenFxPrefab.name = "PF Test Blood Green";
        e.burnFxPrefab.name = "PF Test Burn";
        e.onAttackReactionTimeRange = {0.5f, 0.5f};
        e.shootTime = {0.5f, 0.5f};
        e.shootInterval = {0.2f, 0.2f};
        e.fireInterval = 0.05f;
        e.onAttackAction = Enemy::AttackAction::Shoot_Crouch;
        world.Awaken(o);
        return e;
    }
    // A wall on the layer "Building" between the origin and the aircraft.
    void Wall(platform::Vec3 at) {
        platform::SceneObject& wall = world.CreateObject("Wall");
        wall.layer(Layer("Building"));
        wall.transform().position(at);
        wall.Add<platform::BoxCollider>().size({20, 20, 1});
    }
    // Bullets flying now (the aircraft ends those that reach it; ended ones wait in their pool).
    int Bullets() const {
        int n = 0;
        for (platform::SceneObject* root : world.roots()) {
            n += root->Get<EnemyBullet>() && root->activeSelf() && !root->IsDestroying() ? 1 : 0;
        }
        return n;
    }
    // Bullets spawned over `frames` frames of `seconds` each, and the most in one frame.
    std::pair<int, int> Fired(int frames, float seconds = kFrame) {
        world.time().fixedFrameSeconds(seconds);
        int total = 0, most = 0;
        // A bullet is a new shot when it was not flying at the last look, or flies anew (a pooled
        // one taken again: its flight time started over).
        const auto flying = [this] {
            std::map<std::uint64_t, float> now;
            for (platform::SceneObject* root : world.roots()) {
                const EnemyBullet* bullet = root->Get<EnemyBullet>();
                if (bullet && root->activeSelf() && !root->IsDestroying()) now.emplace(root->id(), bullet->lifeTimer);
            }
            return now;
        };
        std::map<std::uint64_t, float> before = flying();
        for (int i = 0; i < frames; ++i) {
            world.Step(seconds);
            int spawned = 0;
            const std::map<std::uint64_t, float> now = flying();
            for (const auto& [id, flown] : now) {
                const auto was = before.find(id);
                if (was == before.end() || flown < was->second) ++spawned;
            }
            before = now;
            total += spawned;
            most = std::max(most, spawned);
        }
        world.time().fixedFrameSeconds(kFrame);
        return {total, most};
    }

};

}  // namespace gyre::testing
