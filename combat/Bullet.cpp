#include "combat/Bullet.h"

#include <algorithm>
#include <optional>

#include "audio/AudioCenter.h"
#include "combat/destructibles/Building.h"
#include "core/GameManager.h"
#include "effects/FXUtils.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTarget.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Bullet>("Bullet");

struct LayerIds {
    int building = platform::Layers::NameToLayer("Building");
    int debris = platform::Layers::NameToLayer("Debris");
    int enemy = platform::Layers::NameToLayer("Enemy");
    int vehicle = platform::Layers::NameToLayer("Enemy Vehicle");
    int missile = platform::Layers::NameToLayer("Missle Enemy");
};

const LayerIds& Ids() {
    static const LayerIds ids;
    return ids;
}

void PlayAt(platform::Vec3 position, const AudioData* sound) {
    if (!sound) return;
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(position, sound, 1);
}

}  // namespace

void Bullet::Reflect(platform::FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("speed", speed);
    v.Field("breakRadius", breakRadius);
    v.Field("breakChance", breakChance);
    v.Field("killRadius", killRadius);
    v.Limit("damage", damage, 0, 10'000'000);
    v.Limit("breakChance", breakChance, 0.0f, 1.0f);
    v.Field("fx", fx);
    v.Field("hitPrefab", hitPrefab);
    v.Field("audioFire", audioFire);
    v.Field("audioHit", audioHit);
}

std::vector<platform::Collider*>& Bullet::Overlaps() {
    // One buffer for every query of the game thread, so a hit allocates nothing once warm.
    static std::vector<platform::Collider*> buffer;
    return buffer;
}

void Bullet::Create() {
    authored_.damage = damage;
    authored_.breakRadius = breakRadius;
    if (const auto* renderer = Get<platform::MeshRenderer>()) authored_.material = renderer->material.name;
}

void Bullet::Start() { Launch(); }

void Bullet::OnActivate() {
    if (++activations_ == 1 || !platform::Pool::Pooled(object())) return;
    // Taken from the pool again: as the template made it; the firing path adds the buffs.
    destroyed = false;
    releaseDue_ = false;
    damage = authored_.damage;
    breakRadius = authored_.breakRadius;
    if (auto* renderer = Get<platform::MeshRenderer>(); renderer && renderer->material.name != authored_.material) {
        platform::AssetRef<platform::Material> material;
        material.name = authored_.material;
        renderer->sharedMaterial(material);
    }
    if (FXUtils* trail = fx.get()) trail->Rejoin();
    Relaunch();
}

void Bullet::Relaunch() { Launch(); }

void Bullet::PostUpdate() {
    if (!releaseDue_) return;
    releaseDue_ = false;
    platform::Pool::Of(world()).Release(object());
}

void Bullet::Launch() {
    auto* body = Get<platform::Rigidbody>();
    if (body) body->velocity(transform().forward() * speed);
    if (auto* shake = Get<platform::ImpulseSource>()) shake->GenerateImpulse();
    PlayAt(transform().position(), audioFire.get());

    sweeping_ = true;
    swept_ = body && body->collisionDetectionMode() == platform::CollisionDetectionMode::Swept;
    sweptTo_ = transform().position();
    flightDir_ = transform().forward();
    const auto* sphere = Get<platform::SphereCollider>();
    reach_ = sphere ? sphere->radius() : 0.0f;
    // What the projectile's own layer collides with, less that layer: the cast must not stop at
    // the projectile itself.
    const int own = object().layer();
    sweepMask_ = platform::Layers::CollisionMask(own) & ~(1u << static_cast<unsigned>(own));
}

void Bullet::Update() {
    // A swept body's steps report whatever its sphere passed, triggers included.
    if (!destroyed && sweeping_ && !swept_) Sweep();
}

bool Bullet::Sweep(bool touched) {
    const platform::Vec3 at = transform().position();
    // A projectile without gravity flies on its launch line; the solver may have pushed it off
    // that line at a contact, so the line is the path. With gravity the path bends: take the chord.
    const auto* body = Get<platform::Rigidbody>();
    platform::Vec3 dir = flightDir_;
    float advance = glm::dot(at - sweptTo_, dir);
    if (body && body->useGravity()) {
        const platform::Vec3 chord = at - sweptTo_;
        advance = glm::length(chord);
        if (advance > 0) dir = chord / advance;
    }
    advance = std::max(advance, 0.0f);
    // A swept body stops where its sphere first touches a solid, which at a shallow angle is well
    // short of where its line meets the surface: look on over the rest of the step's path.
    const float ahead = reach_ + (touched && swept_ ? speed * platform::Time::kFixedStepSeconds : 0.0f);
    auto& physics = world().Service<platform::PhysicsWorld>();
    const std::optional<platform::RaycastHit> hit = physics.Raycast(sweptTo_, dir, advance + ahead, sweepMask_);
    sweptTo_ += dir * advance;
    if (!hit) return false;
    OnHit(hit->point);
    return true;
}

void Bullet::OnContact(const platform::Contact& contact) {
    if (destroyed || contact.pointCount == 0) return;
    // The step may have carried the projectile past something it met first, or past the surface.
    if (sweeping_ && Sweep(true)) return;
    OnHit(contact.points[0].point);
}

void Bullet::OnTriggered(platform::Collider& other) {
    if (destroyed || !sweeping_) return;
    const platform::Vec3 from = sweptTo_;
    if (Sweep(true)) return;
    if (!(sweepMask_ & (1u << static_cast<unsigned>(other.object().layer())))) return;
    // Grazed by the projectile's side, which the cast along its centre missed. A swept body is
    // at the end of its step by now: the hit is where its path passed closest to what it grazed.
    platform::Vec3 at = transform().position();
    if (swept_) {
        const platform::Vec3 path = at - from;
        const float length2 = glm::dot(path, path);
        const float t = length2 > 0 ? std::clamp(glm::dot(other.transform().position() - from, path) / length2, 0.0f, 1.0f) : 1.0f;
        at = from + path * t;
    }
    OnHit(at);
}

void Bullet::OnHit(platform::Vec3 hitPos) {
    ProcessDestruction(hitPos);
    Destroy(hitPos);
}

void Bullet::ProcessDestruction(platform::Vec3 hitPos) {
    auto& physics = world().Service<platform::PhysicsWorld>();
    std::vector<platform::Collider*>& found = Overlaps();
    const LayerIds& ids = Ids();

    if (breakChance > 0) {
        physics.OverlapSphere(hitPos, breakRadius, found);
        // The hide centre is where the projectile hit (a laser's own place is its muzzle), and the
        // building is the first one met among the colliders: the ground is often found first.
        for (platform::Collider* collider : found) {
            Building* building = collider->Get<Building>();
            if (!building) {
                if (platform::SceneObject* parent = collider->object().parent()) building = parent->Get<Building>();
            }
            if (!building) continue;
            building->Hide(hitPos, breakRadius);
            break;
        }
        GameManager* level = GameManager::instance.get();
        platform::SceneObject* debris = level ? level->debrisArea.get() : nullptr;
        for (platform::Collider* collider : found) {
            platform::SceneObject& piece = collider->object();
            if (piece.layer() != ids.building) continue;
            if (!(world().random().Value() < breakChance)) continue;
            if (auto* body = collider->attachedRigidbody()) body->isKinematic(false);
            piece.layer(ids.debris);
            if (debris) piece.transform().SetParent(&debris->transform());
        }
    }

    physics.OverlapSphere(hitPos, killRadius, found);
    for (platform::Collider* collider : found) {
        if (collider->object().layer() != ids.enemy) continue;
        if (auto* enemy = collider->object().GetInParent<Enemy>(true)) enemy->IsDead(true);
    }
    for (platform::Collider* collider : found) {
        const int layer = collider->object().layer();
        if (layer != ids.vehicle && layer != ids.missile) continue;
        platform::Rigidbody* body = collider->attachedRigidbody();
        if (auto* target = body ? body->Get<EnemyTarget>() : nullptr) target->HP(target->HP() - static_cast<float>(damage));
        break;
    }
}

void Bullet::SpawnEffect(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                         platform::Quat rotation) {
    if (prefab.empty()) return;
    (void)platform::Pool::Of(world).Spawn(prefab.name, position, rotation);
}

void Bullet::Destroy(platform::Vec3 hitPos) {
    PlayAt(transform().position(), audioHit.get());
    SpawnEffect(world(), hitPrefab, hitPos, transform().rotation());
    const bool pooled = platform::Pool::Pooled(object());
    if (FXUtils* trail = fx.get()) {
        if (pooled) {
            trail->LeaveBehind();
        } else {
            trail->transform().SetParent(nullptr, true);
            trail->Destroy();
        }
    }
    // Left where it ended until the frame's late step, as a removed object would be until the
    // frame's end, and not taken again by a shot of the same frame.
    if (pooled) {
        releaseDue_ = true;
    } else {
        world().Destroy(object());
    }
    destroyed = true;
}

}  // namespace gyre
