#pragma once
// One buff a reward card can grant. Saved state names buffs by their asset name.
#include <string>

#include "platform/content/Record.h"

namespace gyre {

class BuffData : public platform::Record {
public:
    // Pictures and materials by name; the drawing side loads them.
    std::string sprite;
    std::string desc;
    std::string key;               // authored label; no logic reads it
    float addDamage = 0;           // fraction of a projectile's damage added, when > 0
    std::string bulletMaterial;    // projectiles drawn with this material, when set
    bool largeBullet = false;      // break radius times 1.5
    bool doubleShooter = false;    // every slot weapon fires from both side muzzles
    float addShootSpeed = 0;       // fraction taken off fire interval and reload time, when > 0

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
