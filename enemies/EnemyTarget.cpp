#include "enemies/EnemyTarget.h"

#include <algorithm>

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/TemplateSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Pool.h"
#include "platform/scene/World.h"
#include "progress/TextUtils.h"
#include "screens/UIGame.h"
#include "widgets/UIHealthBar.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<EnemyTarget>("EnemyTarget").Method("Destroy", &EnemyTarget::Destroy);
}

void EnemyTarget::Reflect(platform::FieldVisitor& v) {
    v.Field("maxHp", maxHp);
    // Beyond this a target outlives any level (1e39 would read as infinity and never die).
    v.Limit("maxHp", maxHp, 0.0f, 1e7f);
    v.Field("debrisPrefab", debrisPrefab);
    v.Field("targetType", type);  // "type" names the component in content files
    v.Field("hpOffset", hpOffset);
    v.Field("hpWidth", hpWidth);
    v.Field("countedAsLevelTarget", countedAsLevelTarget);
    v.Field("audioHit", audioHit);
    v.Field("audioExplode", audioExplode);
    v.Field("onDestroyed", onDestroyed);
}

void EnemyTarget::Start() {
    if (UIGame* hud = UIGame::instance.get()) uiHealthBar = hud->AddHealthBar(transform(), hpOffset);
    // hp is still 0, so this fills the bar and is no hit.
    HP(maxHp);
    begun_ = true;
}

void EnemyTarget::OnActivate() {
    // Only a pool activates a pooled target again, and only to hand it out whole; one destroyed
    // before its first step has that step, which fills it, still to come.
    if (!platform::Pool::Pooled(object()) || (!begun_ && !destroyed)) return;
    destroyed = false;
    hp = std::min(hp, 0.0f);
    if (begun_) HP(maxHp);
}

void EnemyTarget::HP(float value) {
    if (value < hp) {
        if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(transform().position(), audioHit.get(), 1);
        if (UIGame* hud = UIGame::instance.get()) hud->AddHitMarker(transform().position());
        if (uiHealthBar) {
            uiHealthBar->Width(hpWidth);
            uiHealthBar->IsShowed(true);
        }
    }
    hp = value;
    if (uiHealthBar) uiHealthBar->Value(maxHp != 0 ? hp / maxHp : 0);
    if (hp <= 0 && !destroyed) Destroy();
}

void EnemyTarget::Destroy() {
    if (uiHealthBar) uiHealthBar->IsShowed(false);
    if (AudioCenter* audio = AudioCenter::Instance()) {
        audio->Play(transform().position(), audioExplode.get(), 1);
        audio->Play("UI Kill Marker");
    }
    if (UIGame* hud = UIGame::instance.get()) hud->AddPureText(TextUtils::Loc(type + "_destroyed"));
    if (countedAsLevelTarget) {
        if (GameManager* level = GameManager::instance.get()) level->VehicleDestroyCount(level->VehicleDestroyCount() + 1);
    }
    destroyed = true;
    wreck_ = platform::Ref<platform::SceneObject>(SpawnPooled(world(), debrisPrefab, transform().position(), transform().rotation()));
    if (EnemyBulletMissle* missle = Get<EnemyBulletMissle>()) {
        missle->Destroy();
    } else if (platform::Pool::Pooled(object())) {
        platform::Pool::Of(world()).Release(object());
    } else {
        world().Destroy(object());
    }
    onDestroyed.Invoke();
}

}  // namespace gyre
