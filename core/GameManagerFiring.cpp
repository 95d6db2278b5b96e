// The weapon slots of the level controller: filling the run-time ammunition, starting and
// stopping fire, one shot, one projectile.

#include "audio/AudioCenter.h"
#include "combat/Bullet.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "effects/FXWeaponFiring.h"
#include "platform/content/Assets.h"
#include "platform/content/Pool.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "progress/BuffData.h"
#include "progress/DataManager.h"
#include "progress/PlayerManager.h"
#include "screens/UIGame.h"

namespace gyre {
namespace {

// A weapon's sound by its catalogue name; none when the name is empty or unknown.
const AudioData* Sound(const std::string& name) {
    // The audio centre is fetched only for a non-empty name, so a weapon that leaves a sound blank
    // does not cause the centre to be looked up.
    AudioCenter* audio = name.empty() ? nullptr : AudioCenter::Instance();
    const AudioDataCategory* catalogue = audio ? audio->audioDataCategory.get() : nullptr;
    return catalogue ? (*catalogue)[name] : nullptr;
}

void PlaySound(const std::string& name) {
    if (const AudioData* sound = Sound(name)) AudioCenter::Instance()->Play(sound);
}

}  // namespace

// CurWeaponIndex stores its value unchecked, so the range test belongs here: -1 or weapons.size()
// gives nullptr like an empty slot. The slot keeps ownership, so the pointer must not be held
// across a change of its `data`.
const WeaponData* GameManager::SlotWeapon(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(slot)].data.get();
}

const WeaponData* GameManager::CurrentWeapon() const { return SlotWeapon(curWeaponIndex); }

// Rebuilds the list from nothing, pushing an entry even for an empty slot so that one index serves
// both vectors. The slots must hold their final weapons first, because the clip size is read here.
// Another call refills every clip and drops any running reload.
void GameManager::ApplyWeapons() {
    runtimeWeapons.clear();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const WeaponData* weapon = weapons[i].data.get();
        if (!weapon) {
            runtimeWeapons.emplace_back();
            continue;
        }
        // Clip and reserve add up to exactly kMaxAmmo, the largest int, so moving units between
        // them cannot overflow: a clip of 30 leaves 2147483617 in reserve.
        RuntimeWeaponInfo slot{weapon->ammoPerClip, kMaxAmmo - weapon->ammoPerClip, 0};
        if (UIGame* screen = UIGame::instance.get()) {
            screen->AmmoCur(static_cast<int>(i), slot.ammoCur);
            screen->AmmoRest(static_cast<int>(i), slot.ammoRest);
        }
        runtimeWeapons.emplace_back(slot);
    }
}

void GameManager::CurWeaponIndex(int value) {
    curWeaponIndex = value;
    fireIntervalTimer = 0;
}

// A request to fire is turned into a stop when the slot has no ammunition, so it runs the same
// path as a release, end sound included.
void GameManager::IsFiring(bool value) {
    isFiring = value;
    // A negative index turns into a huge unsigned value, so the single size comparison below
    // rejects both ends of the range.
    const auto index = static_cast<std::size_t>(curWeaponIndex);
    const bool empty = index >= runtimeWeapons.size() || !runtimeWeapons[index] || runtimeWeapons[index]->ammoCur < 1;
    if (empty) isFiring = false;
    const WeaponData* weapon = CurrentWeapon();
    if (isFiring && weapon) {
        StartFiringEffects(*weapon);
        PlaySound(weapon->audioFireStart);
        if (const AudioData* loop = Sound(weapon->audioFireLoop)) {
            // Never two loops at once; a unit that moved on to another sound is left alone.
            if (AudioUnit* held = auFiringLoop.get(); held && held->audioData == loop) held->Stop();
            if (AudioCenter* audio = AudioCenter::Instance()) auFiringLoop = audio->Play(loop);
        }
        return;
    }
    // Reached on a release, on an empty clip and for a slot without a weapon. It works from the
    // held references rather than from the weapon, so effects are given back even if the selected
    // slot has changed since the press.
    StopFiringEffects();
    // The unit goes back to the pool once stopped and may play another sound: let go of it.
    if (AudioUnit* loop = auFiringLoop.get()) loop->Stop();
    auFiringLoop = nullptr;
    if (weapon) PlaySound(weapon->audioFireEnd);
}

// One call costs one unit of ammunition however many projectiles leave: a double shooter with
// bulletPerShot 3 spawns six for one unit. It does not wait out the fire interval itself; that
// pacing is up to the caller.
void GameManager::Fire() {
    // Comes before the checks, so trying to fire during a reload or from an empty slot alerts the
    // enemies too.
    IsEnemyAlerted(true);
    const auto index = static_cast<std::size_t>(curWeaponIndex);
    const WeaponData* weapon = CurrentWeapon();
    if (!weapon || index >= runtimeWeapons.size() || !runtimeWeapons[index]) return;
    // Held by reference to the end of the shot, so nothing called from here on may resize or
    // rebuild `runtimeWeapons`.
    RuntimeWeaponInfo& slot = *runtimeWeapons[index];
    if (slot.reloadTimer > 0) return;
    ++shotCount_;
    PlaySound(weapon->audioFire);

    gyre::Patroller* aircraft = Patroller();
    // Without an aircraft the world x axis stands in, and the null muzzles below make
    // Fire_Internal pick its own starting point.
    const platform::Vec3 right = aircraft ? aircraft->transform().right() : platform::Vec3{1, 0, 0};
    platform::SceneObject* left = aircraft ? aircraft->muzzleL.get() : nullptr;
    platform::SceneObject* rightMuzzle = aircraft ? aircraft->muzzleR.get() : nullptr;
    const int n = weapon->bulletPerShot;
    if (weapon->doubleShooter) {
        for (int i = 0; i < n; ++i) {
            // Each barrel's target is shifted towards its own side, so the pair does not converge
            // on the single point under the pointer.
            const platform::Vec3 l = Fire_Internal(left, -right);
            const platform::Vec3 r = Fire_Internal(rightMuzzle, right);
            AimFiringEffects(l, r);
        }
    } else if (weapon->leftRightAlt) {
        // Read once, so all projectiles of a shot leave from the same muzzle. The sign flips
        // afterwards: starting from 1, shots go left, right, left.
        const int side = leftRightAlt;
        for (int i = 0; i < n; ++i) {
            const platform::Vec3 d = side == 1 ? Fire_Internal(left, -right) : Fire_Internal(rightMuzzle, right);
            // An alternating weapon has only the centre effect, kept in firingFX_L, so its
            // direction goes in as the left one even when the right muzzle fired.
            AimFiringEffects(d, std::nullopt);
        }
        leftRightAlt = -side;
    } else {
        for (int i = 0; i < n; ++i) AimFiringEffects(Fire_Internal(nullptr, platform::Vec3{0}), std::nullopt);
    }

    slot.ammoCur -= 1;
    if (UIGame* screen = UIGame::instance.get()) screen->AmmoCur(curWeaponIndex, slot.ammoCur);
    // The shot that takes the clip from 1 to 0 starts the reload and ends firing. IsFiring refuses
    // to start again while the clip is empty.
    if (slot.ammoCur < 1) {
        slot.reloadTimer = weapon->reloadTime;
        IsFiring(false);
    }
}

// The direction is returned even when no projectile could be made, so the muzzle effects still
// turn with the aim.
platform::Vec3 GameManager::Fire_Internal(platform::SceneObject* muzzle, platform::Vec3 targetOffset) {
    gyre::Patroller* aircraft = Patroller();
    platform::SceneObject* centre = aircraft ? aircraft->muzzle.get() : nullptr;
    if (!muzzle) muzzle = centre;
    const WeaponData* weapon = CurrentWeapon();
    const platform::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    const platform::Vec3 centreFrom = centre ? centre->transform().position() : from;

    // Remains the world origin when there is no main camera or the ray meets nothing on the aim
    // layers.
    platform::Vec3 aimed{0, 0, 0};
    if (CameraManager* cameras = CameraManager::instance.get(); cameras && cameras->main) {
        const platform::Ray ray = cameras->main->ScreenPointToRay(platform::Input::Current().PointerPosition());
        const unsigned mask = DataManager::GlobalData().PlayerAimLayers();
        if (auto hit = world().Service<platform::PhysicsWorld>().Raycast(ray.origin, ray.direction,
                                                                          platform::PhysicsWorld::kUnlimited, mask)) {
            aimed = hit->point;
        }
    }
    // The scatter is a distance at the target, not an angle, so it matters less at long range: a
    // maxOffset of 2 turns the shot by at most about 5.7 degrees at 20 units and 1.1 degrees at
    // 100.
    const float spread = weapon ? weapon->maxOffset : 0.0f;
    const platform::Vec3 target = aimed + targetOffset + spread * world().random().InsideUnitSphere();
    const platform::Vec3 direction = platform::Normalized(target - from);
    // A centre shot publishes its real direction, scatter included. A side shot publishes the line
    // from the centre muzzle to the unshifted aim point, so followers of the aim do not swing from
    // side to side.
    playerAimDir = muzzle == centre ? direction : platform::Normalized(aimed - centreFrom);

    // From the pool, placed and turned before it is taken: one taken again sets off at once.
    platform::SceneObject* projectile = nullptr;
    if (weapon) {
        if (auto made = platform::Pool::Of(world()).Spawn(weapon->bulletPrefab, from, platform::LookRotation(direction))) {
            projectile = made.value();
        } else if (!reportedMissingProjectile_) {
            // Otherwise the weapon fires nothing and nobody learns why.
            reportedMissingProjectile_ = true;
            platform::Log::Error("weapon \"" + weapon->name + "\" cannot fire: " + made.error().Message());
        }
    }
    if (projectile) {
        if (auto* bullet = projectile->Get<Bullet>()) {
            for (const BuffData* buff : PlayerManager::CurrentBuffs()) {
                // The bonus is cut to a whole number and buffs compound: damage 10 with two buffs
                // of 0.25 becomes 12, then 15. A bonus below one point adds nothing.
                if (buff->addDamage > 0) bullet->damage += static_cast<int>(static_cast<float>(bullet->damage) * buff->addDamage);
                // With several such buffs the last in the list decides the material.
                if (!buff->bulletMaterial.empty()) {
                    // A projectile taken again may wear it already.
                    if (auto* renderer = projectile->Get<platform::MeshRenderer>();
                        renderer && renderer->material.name != buff->bulletMaterial) {
                        platform::AssetRef<platform::Material> material;
                        material.name = buff->bulletMaterial;
                        renderer->sharedMaterial(material);
                    }
                }
                // Grows by half for each such buff, compounding: 4 becomes 6, then 9.
                if (buff->largeBullet) bullet->breakRadius += bullet->breakRadius * 0.5f;
            }
        }
    }
    return direction;
}

namespace {

// From the pool: every press of the trigger starts one and every release gives it back.
platform::Ref<FXWeaponFiring> MakeFiringEffect(platform::World& world, const std::string& prefab, platform::SceneObject* muzzle) {
    const platform::Vec3 at = muzzle ? muzzle->transform().position() : platform::Vec3{0, 0, 0};
    auto made = platform::Pool::Of(world).Spawn(prefab, at, platform::kIdentityQuat);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return {};
    }
    auto* effect = made.value()->Get<FXWeaponFiring>();
    if (effect) {
        // Set before Begin, so the effect already has its muzzle when it starts.
        effect->muzzle = muzzle;
        effect->Begin();
    }
    return effect;
}

}  // namespace

// The number of effects follows doubleShooter alone. Every other weapon gets one at the centre
// muzzle, held in the left reference.
void GameManager::StartFiringEffects(const WeaponData& weapon) {
    if (weapon.firingPrefab.empty()) return;
    gyre::Patroller* aircraft = Patroller();
    if (!aircraft) return;
    if (weapon.doubleShooter) {
        firingFX_L = MakeFiringEffect(world(), weapon.firingPrefab, aircraft->muzzleL.get());
        firingFX_R = MakeFiringEffect(world(), weapon.firingPrefab, aircraft->muzzleR.get());
    } else {
        firingFX_L = MakeFiringEffect(world(), weapon.firingPrefab, aircraft->muzzle.get());
    }
}

void GameManager::AimFiringEffects(platform::Vec3 left, std::optional<platform::Vec3> right) {
    if (FXWeaponFiring* effect = firingFX_L.get()) effect->aimDir = left;
    if (FXWeaponFiring* effect = firingFX_R.get(); effect && right) effect->aimDir = *right;
}

// The references may be empty, so stopping twice or without a start does nothing.
void GameManager::StopFiringEffects() {
    if (FXWeaponFiring* effect = firingFX_L.get()) effect->Destroy();
    if (FXWeaponFiring* effect = firingFX_R.get()) effect->Destroy();
    // Given back, they may come out of the pool again for the next press as either side.
    firingFX_L = {};
    firingFX_R = {};
}

}  // namespace gyre
