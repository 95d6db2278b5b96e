/*
 * Decides what enemy fire does when it reaches the aircraft. A contact is filtered by layer, then
 * a missile is made to explode, while a bullet rolls for a hit and takes a shield or hit points
 * kept in PlayerManager. A trigger overlap only plays the flyby sound.
 */
#include "core/Patroller.h"

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyBulletMissle.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/physics/Contact.h"
#include "platform/render/ImpulseSource.h"
#include "platform/scene/World.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "screens/UIGame.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Patroller>("Patroller");
}

void Patroller::Reflect(platform::FieldVisitor& v) {
    v.Field("vcam", vcam);
    v.Field("muzzle", muzzle);
    v.Field("muzzleL", muzzleL);
    v.Field("muzzleR", muzzleR);
    v.Field("startHeight", startHeight);
    v.Field("heightLerpSpeed", heightLerpSpeed);
    v.Field("audioBulletFlyby", audioBulletFlyby);
}

void Patroller::OnContact(const platform::Contact& contact) {
    platform::SceneObject& other = contact.otherObject();
    static const int enemyBulletLayer = platform::Layers::NameToLayer("Bullet Enemy");
    // A projectile already on its way out is skipped, so a further contact cannot make it count
    // twice.
    if (other.layer() != enemyBulletLayer || other.IsDestroying()) return;
    if (auto* missile = other.Get<EnemyBulletMissle>()) {
        missile->Explode();
        return;
    }
    auto* bullet = other.Get<EnemyBullet>();
    if (!bullet) return;
    // With a hitChance of 0.25, a roll of 0.6 misses and a roll of 0.1 goes on to hit.
    if (world().random().Value() > bullet->hitChance) return;  // a miss flies on untouched

    // Once the level is lost the failure page has restored the hit points for a revive or a
    // restart; bullets still in flight must not eat into them.
    const GameManager* level = GameManager::instance.get();
    if (PlayerManager::currentHP() > 0 && !(level && level->IsGameOver())) {
        if (PlayerManager::currentShieldCount() <= 0) {
            // Damage rises by half a percent per level index: at index 20 the scale is 1.1, so a
            // bullet of 10 costs 11 hit points.
            const float scale = static_cast<float>(LevelManager::globalIndex()) * 0.005f + 1;
            PlayerManager::currentHP(PlayerManager::currentHP() - scale * static_cast<float>(bullet->damage));
        } else {
            // One shield absorbs a whole bullet, whatever its damage.
            PlayerManager::currentShieldCount(PlayerManager::currentShieldCount() - 1);
        }
    }
    if (UIGame* screen = UIGame::instance.get()) screen->FlashDamageMarker();
    if (auto* shake = other.Get<platform::ImpulseSource>()) shake->GenerateImpulse();
    bullet->Destroy();
}

void Patroller::OnTriggered(platform::Collider&) {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(audioBulletFlyby.get());
}

}  // namespace gyre
