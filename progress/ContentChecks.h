#pragma once
// What the game expects of its authored content beyond what loading checks: unique stage and
// weapon names, the initial weapon outside the two catalogue lists, a projectile template on
// every weapon, and a non-reward stage in every level (the B level set needs one).
#include <string>
#include <vector>

namespace gyre {

class GlobalData;
class WeaponData;

class ContentChecks {
public:
    // One line per fault, naming the stage, level or weapon; empty when the content is sound.
    static std::vector<std::string> Check(const GlobalData& data);
    static std::vector<std::string> Check(const WeaponData& weapon);
};

}  // namespace gyre
