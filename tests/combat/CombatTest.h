/*
 * The helpers assemble bare objects from components instead of loading content, so a test controls
 * each position, layer, collider and hit value. Soldiers and vehicles go under targetArea, while
 * projectiles are created at the root. Each helper returns a reference to what it made and steps
 * no frame; the tests call Frames themselves before they rely on the result.
 */
#pragma once
// A level with physics for projectile tests: soldiers, vehicles and building pieces placed where
// a hit can reach them.
#include <string>

#include "../core/LevelTest.h"
#include "combat/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gyre::testing {

class CombatTest : public LevelTest {
protected:
    CombatTest() { MakeLevel({"Enemy 1"}); }

    static int Layer(const char* name) { return platform::Layers::NameToLayer(name); }

    Enemy& Soldier(platform::Vec3 at) {
        platform::SceneObject& o = world.CreateObject("Enemy Soldier", &targetArea->transform());
        o.layer(Layer("Enemy"));
        o.transform().position(at);
        // The sphere is centred on the given position, so a soldier at height 0 reaches from -0.4
        // to 0.4.
        o.Add<platform::SphereCollider>().radius(0.4f);
        return o.Add<Enemy>();
    }
    EnemyTarget& Vehicle(platform::Vec3 at, float hp = 100) {
        platform::SceneObject& o = world.CreateObject("Truck", &targetArea->transform());
        o.layer(Layer("Enemy Vehicle"));
        o.transform().position(at);
        // Kinematic, so neither gravity nor a push moves the truck from where the test placed it.
        o.Add<platform::Rigidbody>().isKinematic(true);
        o.Add<platform::BoxCollider>().size({1, 1, 1});
        EnemyTarget& target = o.Add<EnemyTarget>();
        target.maxHp = hp;
        return target;
    }
    // A kinematic building piece on the "Building" layer under `parent` (or at the root).
    platform::SceneObject& Piece(platform::Vec3 at, platform::SceneObject* parent = nullptr) {
        platform::SceneObject& o = world.CreateObject("Piece", parent ? &parent->transform() : nullptr);
        o.layer(Layer("Building"));
        o.transform().position(at);
        o.Add<platform::Rigidbody>().isKinematic(true);
        o.Add<platform::BoxCollider>().size({0.5f, 0.5f, 0.5f});
        return o;
    }
    // Adds no body or collider, so a test that needs contacts sends them itself. The values are
    // set after Add but before the next frame, in time for types that act in their start step.
    // Without a rotation the projectile faces along +z.
    template <class T = Bullet>
    T& Projectile(platform::Vec3 at, int damage = 30, float killRadius = 3, float breakRadius = 3) {
        platform::SceneObject& o = world.CreateObject("Bullet");
        o.transform().position(at);
        T& bullet = o.Add<T>();
        bullet.damage = damage;
        bullet.killRadius = killRadius;
        bullet.breakRadius = breakRadius;
        return bullet;
    }
};

}  // namespace gyre::testing
