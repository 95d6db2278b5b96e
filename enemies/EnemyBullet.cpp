#include "enemies/EnemyBullet.h"

#include <map>
#include <string>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"
#include "progress/LevelManager.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyBullet>("EnemyBullet").Method("Destroy", &EnemyBullet::Destroy);
}

void EnemyBullet::Reflect(platform::FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("hitChance", hitChance);
    v.Field("speed", speed);
    v.Field("lifeTime", lifeTime);
    // A negative hit would heal the player.
    v.Limit("damage", damage, 0, 10'000'000);
    v.Limit("hitChance", hitChance, 0.0f, 1.0f);
}

float EnemyBullet::DamageScale() { return 1 + 0.005f * static_cast<float>(LevelManager::globalIndex()); }

float EnemyBullet::SpeedOf(const platform::TemplateRef& prefab) {
    static std::map<std::string, float, std::less<>> speeds;
    if (prefab.empty()) return 0;
    // Keyed by the content folder too: tests switch folders within one process.
    const std::string key = platform::Assets::Root() + '\n' + prefab.name;
    if (auto found = speeds.find(key); found != speeds.end()) return found->second;
    platform::World* world = platform::World::Current();
    if (!world) return 0;
    // Built under an inactive holder, the copy gets no lifecycle calls: nothing flies or joins physics.
    platform::SceneObject& holder = world->CreateObject("Bullet Template Probe");
    holder.SetActive(false);
    float speed = 0;
    if (auto made = platform::Assets::Instantiate(*world, prefab.name, &holder.transform())) {
        if (const EnemyBullet* bullet = made.value()->Get<EnemyBullet>()) speed = bullet->speed;
    }
    world->Destroy(holder);
    speeds.emplace(key, speed);
    return speed;
}

void EnemyBullet::Start() { Launch(); }

void EnemyBullet::Launch() {
    launched_ = true;
    facing_.reset();
    rb = Get<platform::Rigidbody>();
    if (rb) rb->velocity(transform().forward() * speed);
}

void EnemyBullet::OnActivate() {
    // Taken from the pool again: a new flight (the start step ran for the first one).
    if (!launched_) return;
    lifeTimer = 0;
    destroyed = false;
    Launch();
}

void EnemyBullet::Remove() { platform::Pool::Of(world()).Release(object()); }

void EnemyBullet::Update() {
    lifeTimer += world().time().deltaTime();
    if (lifeTimer > lifeTime) {
        Remove();
        return;
    }
    if (!rb) return;
    // Hundreds fly straight at once: turned only when their flight changes.
    const platform::Vec3 velocity = rb->velocity();
    if (facing_ == velocity) return;
    facing_ = velocity;
    if (glm::dot(velocity, velocity) > 0) transform().rotation(platform::LookRotation(velocity));
}

void EnemyBullet::Destroy() {
    if (destroyed) return;
    destroyed = true;
    Remove();
}

}  // namespace gyre
