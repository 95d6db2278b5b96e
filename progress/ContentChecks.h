#pragma once
// What the game expects of its authored content beyond what loading checks: unique stage and
// weapon names, the initial weapon outside the two catalogue lists, a projectile template that
// exists on every weapon, a scene that exists for every stage that is played, and a non-reward
// stage in every level (the B level set needs one).
#include <string>
#include <vector>

namespace gyre {

class GlobalData;
class WeaponData;

class ContentChecks {
public:
    // What authored numbers may be; records refuse others where they are read.
    static constexpr int kMaxPieces = 1'000'000;
    static constexpr int kMaxPrice = 1'000'000'000;
    static constexpr int kMaxStars = 10;
    static constexpr int kMaxAmmoPerClip = 100'000;
    static constexpr float kMaxSpread = 1000;
    static constexpr float kMaxSeconds = 600;
    static constexpr int kMaxProjectilesPerShot = 64;
    static constexpr float kMaxAddDamage = 100;
    static constexpr float kMaxAddShootSpeed = 0.9f;

    // One line per fault, naming the stage, level or weapon; empty when the content is sound.
    static std::vector<std::string> Check(const GlobalData& data);
    static std::vector<std::string> Check(const WeaponData& weapon);
};

}  // namespace gyre
