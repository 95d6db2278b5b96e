/*
 * Registers the weapon record, maps its fields for the content visitor and answers questions about
 * a weapon's standing. The level comes from WeaponManager and list membership from the global
 * record, so neither is stored in the weapon itself.
 */
#include "progress/WeaponData.h"

#include "progress/ContentChecks.h"
#include "progress/DataManager.h"
#include "progress/WeaponManager.h"

namespace gyre {
namespace {

const platform::RecordType<WeaponData> registered("WeaponData");

// Matches by name and not by address, so another record object with the same name counts as
// listed. References that resolve to nothing are skipped.
bool Lists(const std::vector<platform::RecordRef<WeaponData>>& list, const std::string& name) {
    for (const auto& ref : list) {
        const WeaponData* weapon = ref.get();
        if (weapon && weapon->name == name) return true;
    }
    return false;
}

}  // namespace

// Read afresh on each call, so an unlock or upgrade shows at once without touching the record.
int WeaponData::CurrentLevel() const { return WeaponManager::GetWeaponLevel(*this); }

bool WeaponData::IsCoinWeapon() const { return Lists(DataManager::GlobalData().coinWeapons, name); }

bool WeaponData::IsPieceWeapon() const { return Lists(DataManager::GlobalData().debrisWeapons, name); }

void WeaponData::Reflect(platform::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("imageSprite", imageSprite);
    v.Field("WeaponColor", WeaponColor);
    v.Field("unlockPiece", unlockPiece);
    v.Field("price", price);
    v.Field("starLevel", starLevel);
    v.Field("ammoPerClip", ammoPerClip);
    v.Field("maxOffset", maxOffset);
    v.Field("reloadTime", reloadTime);
    v.Field("fireInterval", fireInterval);
    v.Field("bulletPerShot", bulletPerShot);
    v.Field("doubleShooter", doubleShooter);
    v.Field("leftRightAlt", leftRightAlt);
    v.Field("bulletPrefab", bulletPrefab);
    v.Field("firingPrefab", firingPrefab);
    v.Field("audioFireStart", audioFireStart);
    v.Field("audioFireLoop", audioFireLoop);
    v.Field("audioFireEnd", audioFireEnd);
    v.Field("audioFire", audioFire);
    // The limits follow the Field calls, so they see values the visitor may just have filled in.
    // Counts and times may be 0, but bulletPerShot starts at 1.
    v.Limit("unlockPiece", unlockPiece, 0, ContentChecks::kMaxPieces);
    v.Limit("price", price, 0, ContentChecks::kMaxPrice);
    v.Limit("starLevel", starLevel, 0, ContentChecks::kMaxStars);
    v.Limit("ammoPerClip", ammoPerClip, 0, ContentChecks::kMaxAmmoPerClip);
    v.Limit("maxOffset", maxOffset, 0.0f, ContentChecks::kMaxSpread);
    v.Limit("reloadTime", reloadTime, 0.0f, ContentChecks::kMaxSeconds);
    v.Limit("fireInterval", fireInterval, 0.0f, ContentChecks::kMaxSeconds);
    v.Limit("bulletPerShot", bulletPerShot, 1, ContentChecks::kMaxProjectilesPerShot);
}

}  // namespace gyre
