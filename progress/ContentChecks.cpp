/*
 * Looks through loaded content for mistakes and returns them as readable lines. Both overloads
 * collect faults and carry on, so one run can report several. The one for GlobalData covers
 * levels, stages and weapon names but not projectile templates; those are checked by calling the
 * other overload for a weapon.
 */
#include "progress/ContentChecks.h"

#include <set>

#include "platform/content/Assets.h"
#include "progress/GlobalData.h"

namespace gyre {
namespace {

// The quotes keep an empty name visible in a message.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<std::string> ContentChecks::Check(const WeaponData& weapon) {
    std::vector<std::string> faults;
    if (weapon.name.empty()) faults.push_back("weapon record " + Quoted(weapon.assetName()) + " has no name");
    if (weapon.bulletPrefab.empty()) {
        faults.push_back("weapon " + Quoted(weapon.name) + " has no projectile template (bulletPrefab)");
    } else if (!platform::Assets::Exists("template", weapon.bulletPrefab)) {
        // It would fire nothing, and the level could only be lost.
        faults.push_back("weapon " + Quoted(weapon.name) + " fires template " + Quoted(weapon.bulletPrefab) +
                         ", which does not exist");
    }
    return faults;
}

std::vector<std::string> ContentChecks::Check(const GlobalData& data) {
    std::vector<std::string> faults;

    // One set serves all levels, so a stage name may not come back in a later level either.
    std::set<std::string> stageNames;
    for (std::size_t i = 0; i < data.Levels.size(); ++i) {
        const std::string level = "level " + std::to_string(i + 1);
        bool playable = false;
        for (const StageData& stage : data.Levels[i].Stages) {
            playable = playable || stage.NotRewardState();
            // An unnamed stage is not put in the set, so two of them give two missing-name faults
            // and no duplicate.
            if (stage.name.empty()) {
                faults.push_back(level + " has a stage without a name");
            } else if (!stageNames.insert(stage.name).second) {
                faults.push_back("stage name " + Quoted(stage.name) + " is used more than once");
            }
            // Reward stages are exempt from needing a scene. An empty scene name is reported once,
            // as missing, and not looked up as well.
            if (stage.NotRewardState() && stage.scene.empty()) {
                faults.push_back("stage " + Quoted(stage.name) + " has no scene");
            } else if (stage.NotRewardState() && !platform::Assets::Exists("scene", stage.scene)) {
                faults.push_back("stage " + Quoted(stage.name) + " names scene " + Quoted(stage.scene) +
                                 ", which does not exist");
            }
        }
        // Also reported for a level with no stages at all, since the flag then stays false.
        if (!playable) faults.push_back(level + " has no stage that is not a reward stage");
    }

    const WeaponData* initial = data.initialWeapon.get();
    if (!initial) faults.push_back("there is no initial weapon");
    std::set<std::string> weaponNames;
    // Without an initial weapon the catalogue lists are still compared with each other.
    if (initial) weaponNames.insert(initial->name);
    for (const auto* list : {&data.coinWeapons, &data.debrisWeapons}) {
        for (const auto& ref : *list) {
            const WeaponData* weapon = ref.get();
            if (!weapon) continue;  // loading already reported it
            // Tested before the set, which already holds the initial name, so this clash gets its
            // own message instead of the general one about duplicates.
            if (initial && weapon->name == initial->name) {
                faults.push_back("the initial weapon " + Quoted(initial->name) + " is also in a catalogue list");
            } else if (!weaponNames.insert(weapon->name).second) {
                faults.push_back("weapon name " + Quoted(weapon->name) + " is used more than once");
            }
        }
    }
    return faults;
}

}  // namespace gyre
