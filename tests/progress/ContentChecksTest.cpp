/*
 * Runs the content checks on the shipped content and on small sets that each break a rule. A check
 * returns a list of fault texts: empty for content that passes, otherwise searched for a fragment
 * of the expected fault. Global data and single weapons go through separate overloads of the
 * check, and the tests write the records they need before loading them.
 */
#include "progress/ContentChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressTest.h"
#include "platform/content/Assets.h"
#include "progress/DataManager.h"

namespace gyre::testing {
namespace {

class ContentChecksTest : public ProgressTest {
protected:
    // Replaces the global data and checks what DataManager then returns. Calling this several
    // times in one test relies on GlobalData() giving the fields written last.
    std::vector<std::string> CheckGlobal(const std::string& fields) {
        WriteGlobal(fields);
        return ContentChecks::Check(DataManager::GlobalData());
    }
    // Looks for a part of a fault, so a test does not depend on the full wording or on other
    // faults in the list.
    static bool Mentions(const std::vector<std::string>& faults, const std::string& fragment) {
        for (const std::string& fault : faults) {
            if (fault.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ContentChecksTest, ShippedContentPasses) {
    EXPECT_EQ(ContentChecks::Check(DataManager::GlobalData()), std::vector<std::string>{});
    for (const std::string& name : platform::Assets::List("record")) {
        // The list also holds records that are not weapons; the cast gives null for those and they
        // are passed over.
        const auto* weapon = dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord(name));
        if (weapon) {
            EXPECT_EQ(ContentChecks::Check(*weapon), std::vector<std::string>{}) << name;
        }
    }
}

TEST_F(ContentChecksTest, EachBrokenRuleIsNamed) {
    // The scene has to exist, or the stage s1 would bring in a missing-scene fault and the valid
    // set at the end would not pass.
    OwnContent().Write("scenes/SC s1.json", R"({"name": "SC s1"})");
    WriteWeapon("Starter");
    WriteWeapon("Gun", 100);
    // A second record with its own file name but the same weapon name, since the clash is between
    // the names inside the records.
    OwnContent().Write("data/Weapon Gun Again.json", R"({"type": "WeaponData", "name": "Gun", "bulletPrefab": "PF B"})");
    const std::string stage = R"({"name": "s1", "scene": "SC s1"})";
    struct Case {
        const char* rule;
        std::string fields;
        std::string fault;
    };
    // The first case puts the same stage into two levels, so names must be unique across the whole
    // set, not just within a level. Faults count levels from 1: the single level of the second
    // case is "level 1".
    const Case cases[] = {
        {"repeated stage names",
         R"("initialWeapon": "record:Weapon Starter", "Levels": [{"Stages": [)" + stage + "]}, {\"Stages\": [" + stage + "]}]",
         "stage name \"s1\""},
        {"a level of reward stages only",
         R"("initialWeapon": "record:Weapon Starter", "Levels": [{"Stages": [{"Type": "reward", "name": "r"}]}])",
         "level 1 has no stage"},
        {"the initial weapon in a list",
         R"("initialWeapon": "record:Weapon Starter", "debrisWeapons": ["record:Weapon Starter"])", "initial weapon"},
        {"repeated weapon names",
         R"("initialWeapon": "record:Weapon Starter", "coinWeapons": ["record:Weapon Gun"],
            "debrisWeapons": ["record:Weapon Gun Again"])",
         "weapon name \"Gun\""},
        {"no initial weapon", R"("coinWeapons": ["record:Weapon Gun"])", "no initial weapon"},
        {"a stage whose scene is not there",
         R"("initialWeapon": "record:Weapon Starter", "Levels": [{"Stages": [{"name": "s2", "scene": "SC Nowhere"}]}])",
         "stage \"s2\" names scene \"SC Nowhere\", which does not exist"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckGlobal(c.fields);
        EXPECT_TRUE(Mentions(faults, c.fault)) << c.rule << ": " << ::testing::PrintToString(faults);
    }
    // The shared stage and starter weapon pass when used once, so the faults above come from what
    // each case adds. The starter's projectile template does not exist, yet the list is empty:
    // that rule belongs to the weapon overload.
    EXPECT_TRUE(CheckGlobal(R"("initialWeapon": "record:Weapon Starter", "Levels": [{"Stages": [)" + stage + "]}]")
                    .empty());
}

TEST_F(ContentChecksTest, AWeaponNeedsAProjectileTemplateName) {
    OwnContent().Write("data/Weapon Bare.json", R"({"type": "WeaponData", "name": "Bare"})");
    const auto* bare = dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord("Weapon Bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(Mentions(ContentChecks::Check(*bare), "bulletPrefab"));
}

// A weapon whose projectile template is not there would fire nothing at all.
TEST_F(ContentChecksTest, AWeaponsProjectileTemplateMustExist) {
    // The helper gives the weapon the template name PF Bullet Test, which has no file until the
    // test writes one below.
    WriteWeapon("Ghost");
    const auto* ghost = dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord("Weapon Ghost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(Mentions(ContentChecks::Check(*ghost), "fires template \"PF Bullet Test\", which does not exist"));
    OwnContent().Write("templates/PF Bullet Test.json", R"({"name": "Shot"})");
    // Loaded again after the write, so the second check does not lean on the earlier pointer.
    ghost = dynamic_cast<const WeaponData*>(platform::Assets::LoadRecord("Weapon Ghost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ContentChecks::Check(*ghost), std::vector<std::string>{});
}

}  // namespace
}  // namespace gyre::testing
