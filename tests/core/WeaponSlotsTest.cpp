/*
 * Checks how a level's weapon slots are filled: buffs are worked into a copy of a weapon record,
 * and slots the player does not own keep what the scene gave them.
 */
#include "core/WeaponSlots.h"

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"

namespace gyre::testing {
namespace {

TEST(WeaponSlotsTest, ShootSpeedBuffsCompoundOnACopy) {
    WeaponData weapon;
    weapon.fireInterval = 0.2f;
    weapon.reloadTime = 2.0f;
    BuffData quicker;
    quicker.addShootSpeed = 0.5f;
    BuffData twin;
    twin.doubleShooter = true;
    struct Case {
        std::vector<const BuffData*> buffs;
        float fireInterval, reloadTime;
        bool doubleShooter;
    };
    // Each quicker buff halves both times, so two of them take 0.2 to 0.05 and 2 to 0.5. The twin
    // buff leaves the times alone and sets the flag.
    for (const Case& c : {Case{{}, 0.2f, 2.0f, false}, Case{{&quicker}, 0.1f, 1.0f, false},
                          Case{{&quicker, &quicker}, 0.05f, 0.5f, false}, Case{{&twin}, 0.2f, 2.0f, true}}) {
        const auto copy = WeaponSlots::Buffed(weapon, c.buffs);
        EXPECT_FLOAT_EQ(copy->fireInterval, c.fireInterval);
        EXPECT_FLOAT_EQ(copy->reloadTime, c.reloadTime);
        EXPECT_EQ(copy->doubleShooter, c.doubleShooter);
    }
    EXPECT_FLOAT_EQ(weapon.fireInterval, 0.2f);  // the record itself is untouched
}

class WeaponSlotsFillTest : public LevelTest {};

TEST_F(WeaponSlotsFillTest, OwnedSlotsTakeABuffedCopyTheOthersKeepTheScenes) {
    // No frame is run, so the level's start step does not reach the slots before Fill is called.
    GameManager& level = MakeLevel();
    const WeaponData* authored = WeaponManager::GetWeapon("Laser");
    ASSERT_NE(authored, nullptr);
    // An empty owner makes a shared pointer that owns nothing. The record came from WeaponManager
    // as a plain pointer and must not be deleted along with the slots.
    for (int i = 0; i < 3; ++i) level.weapons.push_back(WeaponInfo{std::shared_ptr<const WeaponData>(std::shared_ptr<void>(), authored), 0, {}});
    // One owned slot means that Fill may change index 0 alone; the other two must still hold the
    // very same pointer.
    ASSERT_EQ(PlayerManager::GetWeaponSlotCount(), 1);
    WeaponSlots::Fill(level);
    const WeaponData* owned = PlayerManager::CurrentWeapons()[0];
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(level.weapons[0].data->name, owned->name);
    EXPECT_NE(level.weapons[0].data.get(), owned);  // a copy, free to carry buffs
    EXPECT_EQ(level.weapons[1].data.get(), authored);
    EXPECT_EQ(level.weapons[2].data.get(), authored);
}

}  // namespace
}  // namespace gyre::testing
