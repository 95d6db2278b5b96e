#include "core/WeaponSlots.h"

#include <gtest/gtest.h>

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
    for (const Case& c : {Case{{}, 0.2f, 2.0f, false}, Case{{&quicker}, 0.1f, 1.0f, false},
                          Case{{&quicker, &quicker}, 0.05f, 0.5f, false}, Case{{&twin}, 0.2f, 2.0f, true}}) {
        const auto copy = WeaponSlots::Buffed(weapon, c.buffs);
        EXPECT_FLOAT_EQ(copy->fireInterval, c.fireInterval);
        EXPECT_FLOAT_EQ(copy->reloadTime, c.reloadTime);
        EXPECT_EQ(copy->doubleShooter, c.doubleShooter);
    }
    EXPECT_FLOAT_EQ(weapon.fireInterval, 0.2f);  // the record itself is untouched
}

}  // namespace
}  // namespace gyre::testing
