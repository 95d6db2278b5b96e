/*
 * Checks generated identity numbers against the game's own age check, over several dates, ages and
 * offsets.
 */
#include "app/MadeUpIdentity.h"

#include <gtest/gtest.h>

#include "compliance/UIRealName.h"
#include "platform/time/LocalClock.h"

namespace gyre {
namespace {

// The made-up numbers pass the real-name check and give the asked age on awkward days too.
TEST(MadeUpIdentityTest, PassesTheCheckWithTheWantedAge) {
    const platform::LocalDateTime days[] = {{2028, 6, 14}, {2028, 1, 10}, {2028, 3, 1}, {2029, 2, 28}, {2028, 12, 31}};
    for (const platform::LocalDateTime& today : days) {
        // The clock is set to the same day the number is made for, so that both sides reckon the
        // age from one date.
        platform::LocalClock::Set(today);
        for (const int age : {8, 17, 18, 30, 70}) {
            for (const int past : {0, 1, 30, 364}) {
                const std::string id = MadeUpIdentity::Number(age, today, past);
                ASSERT_EQ(id.size(), 18u);
                EXPECT_EQ(id.back(), MadeUpIdentity::CheckCharacter(id.substr(0, 17)));
                // CheckAdult answers 2 below 18 and 1 from 18 on. Ages 17 and 18 sit on either
                // side of that border, and no offset from 0 to 364 may push one across it.
                EXPECT_EQ(UIRealName::CheckAdult(id), age < 18 ? 2 : 1) << id << " age " << age << " on "
                                                                         << today.Text() << ", " << past;
            }
        }
    }
    platform::LocalClock::Reset();
}

}  // namespace
}  // namespace gyre
