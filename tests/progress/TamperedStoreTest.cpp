// A save whose values were tampered with or damaged: each reads as its default with one warning
// line, and the level still hurts the player until it is lost.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "../core/LevelTest.h"
#include "enemies/EnemyBullet.h"
#include "platform/log/Log.h"
#include "platform/physics/Contact.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Settings.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

// One damaged value: tamper plants it, read fetches it through the game's own getter, and expected
// is the default that must come back. Results are doubles so that integer and float getters fit
// one table. The key is the text looked for in the warning line.
struct TamperCase {
    const char* what;
    const char* key;
    std::function<void(platform::Store&)> tamper;
    std::function<double()> read;
    double expected;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The table is built when the tests are registered, before any fixture exists, so all store access
// sits in lambdas that run later inside the test. Being in range is not enough: an HP of 300
// stored as an integer still reads as 500, because the type is wrong. The 1e30 row matters because
// a float that large stays the same when 10 is subtracted.
std::vector<TamperCase> Cases() {
    const auto hp = [] { return double(PlayerManager::currentHP()); };
    const auto key = [](std::string_view k) { return std::string(k); };
    return {
        {"HP stored as NULL", "currentHP", [](platform::Store& s) { s.SetFloat("currentHP", kNaN); }, hp, 500},
        {"HP stored as text", "currentHP", [](platform::Store& s) { s.SetString("currentHP", "lots"); }, hp, 500},
        {"HP stored as an integer", "currentHP", [](platform::Store& s) { s.SetInt("currentHP", 300); }, hp, 500},
        {"HP of 1e30, which a hit cannot change", "currentHP", [](platform::Store& s) { s.SetFloat("currentHP", 1e30f); }, hp, 500},
        {"negative HP", "currentHP", [](platform::Store& s) { s.SetFloat("currentHP", -20); }, hp, 500},
        {"maximum HP of 0, which no heal can reach past", "maxHP", [](platform::Store& s) { s.SetInt("maxHP", 0); },
         [] { return double(PlayerManager::maxHP()); }, 500},
        {"shields of INT_MAX", "currentShieldCount", [](platform::Store& s) { s.SetInt("currentShieldCount", INT_MAX); },
         [] { return double(PlayerManager::currentShieldCount()); }, 0},
        {"negative coins", "coin", [](platform::Store& s) { s.SetInt("coin", -50); },
         [] { return double(PlayerManager::coin()); }, 0},
        {"coins as text", "coin", [](platform::Store& s) { s.SetString("coin", "many"); },
         [] { return double(PlayerManager::coin()); }, 0},
        {"seven weapon slots", "WeaponSlotCountKey", [](platform::Store& s) { s.SetInt("WeaponSlotCountKey", 7); },
         [] { return double(PlayerManager::GetWeaponSlotCount()); }, 1},
        {"negative level coin", "CurrentLevelCoinKey", [](platform::Store& s) { s.SetInt("CurrentLevelCoinKey", -100); },
         [] { return double(PlayerManager::GetCurrentLevelCoin()); }, 100},
        {"playthrough count of INT_MAX", "currentPlaythroughCount",
         [key](platform::Store& s) { s.SetInt(key(LevelManager::currentPlaythroughCountKey), INT_MAX); },
         [] { return double(LevelManager::CurrentPlaythroughCount()); }, 0},
        {"negative playthrough count", "currentPlaythroughCount",
         [key](platform::Store& s) { s.SetInt(key(LevelManager::currentPlaythroughCountKey), -3); },
         [] { return double(LevelManager::CurrentPlaythroughCount()); }, 0},
    };
}

class TamperedStoreTest : public LevelTest, public ::testing::WithParamInterface<TamperCase> {
protected:
    // The level is built and run for a frame while the store is still sound. The test body then
    // damages the store under a level already in play.
    TamperedStoreTest() {
        MakeLevel({"Enemy A"});
        Frames(1);
    }

    // Hands the aircraft a contact with a newly made enemy bullet directly, so a hit needs no
    // flight, aiming or physics step.
    void Hit(int damage) {
        platform::SceneObject& o = world.CreateObject("Enemy Bullet");
        o.layer(platform::Layers::NameToLayer("Bullet Enemy"));
        auto& sphere = o.Add<platform::SphereCollider>();
        sphere.radius(0.1f);
        EnemyBullet& bullet = o.Add<EnemyBullet>();
        bullet.damage = damage;
        bullet.hitChance = 1;
        platform::Contact contact;
        contact.collider = &sphere;
        contact.pointCount = 1;
        platform::World::SendContact(*aircraft, contact);
    }
};

TEST_P(TamperedStoreTest, ReadsItsDefaultWithOneWarningAndTheLevelIsStillLosable) {
    const TamperCase& c = GetParam();
    // Capturing starts before the damage is done, so a warning from the very first read is
    // counted.
    platform::LogCapture log;
    c.tamper(platform::Settings::Current());
    EXPECT_EQ(c.read(), c.expected) << c.what;
    // The second read must give the same default without a second warning. The count below covers
    // both reads.
    EXPECT_EQ(c.read(), c.expected) << c.what;
    EXPECT_EQ(log.Count(std::string("\"") + c.key + "\" holds"), 1) << c.what;

    // The player can be hurt: a hit lowers the HP (or takes a shield), and enough hits lose the level.
    const float hpBefore = PlayerManager::currentHP();
    const int shieldsBefore = PlayerManager::currentShieldCount();
    Hit(10);
    // Either loss counts, because a shield can take the hit and leave the HP as it was.
    EXPECT_TRUE(PlayerManager::currentHP() < hpBefore || PlayerManager::currentShieldCount() < shieldsBefore) << c.what;
    EXPECT_GE(LevelManager::globalIndex(), 0);
    // The failure page fills the stored HP again for the next try, so the loss shows as the level ended.
    for (int i = 0; i < 200 && !level->isGameOver; ++i) Hit(100);
    Frames(2);
    EXPECT_TRUE(level->isGameOver) << c.what;
    EXPECT_EQ(screen.failures, 1) << c.what;
}

// Each row becomes a separate test with its own fixture. The generated test names carry only an
// index, which is why the checks print the row's description.
INSTANTIATE_TEST_SUITE_P(Cases, TamperedStoreTest, ::testing::ValuesIn(Cases()));

// The player can always heal: a tampered maximum still lets HP rise to a real maximum.
TEST_F(ProgressTest, AHealAfterATamperedMaximumReachesTheDefaultMaximum) {
    platform::Settings::Current().SetInt(PlayerManager::maxHPKey, -7);
    PlayerManager::currentHP(100);
    // The cap is applied here because the HP setter does not limit to the maximum: min(100 + 1000,
    // 500) gives 500. If the stored -7 came through as the maximum, min would give -7, the setter
    // would clamp it to 0, and the heal would drain the player.
    PlayerManager::currentHP(std::min(PlayerManager::currentHP() + 1000, float(PlayerManager::maxHP())));
    EXPECT_EQ(PlayerManager::currentHP(), 500);
}

}  // namespace
}  // namespace gyre::testing
