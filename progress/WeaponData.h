#pragma once
// One weapon of the catalogue. Saved state names weapons by `name`.
#include <string>

#include "platform/content/Record.h"
#include "progress/CardItem.h"

namespace gyre {

class WeaponData : public platform::Record {
public:
    std::string name;
    std::string imageSprite;   // icon, by sprite name
    CardItem::CardColor WeaponColor = CardItem::CardColor::Red;
    int unlockPiece = 0;       // pieces that unlock it as a piece weapon
    int price = 0;             // coins, as a coin weapon
    int starLevel = 0;
    int ammoPerClip = 0;
    float maxOffset = 0;       // world units of random spread around the aim point
    float reloadTime = 0;      // seconds
    float fireInterval = 0;    // seconds between shots while firing
    int bulletPerShot = 1;     // per muzzle for double shooters
    bool doubleShooter = false;
    bool leftRightAlt = false;
    // Templates by name ("PF Bullet Laser"); made when the weapon fires.
    std::string bulletPrefab;
    std::string firingPrefab;  // optional muzzle effect while the fire input is held
    // Sound records by name; the start and loop sounds are optional.
    std::string audioFireStart;
    std::string audioFireLoop;
    std::string audioFireEnd;
    std::string audioFire;

    // The saved level: 0 not acquired, -1 pieces complete, 1 owned, 2 upgraded.
    int CurrentLevel() const;
    bool IsCoinWeapon() const;
    bool IsPieceWeapon() const;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
