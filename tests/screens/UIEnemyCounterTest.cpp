/*
 * Checks how the enemy, life and mission counters react to a written number. One table of before
 * and after values drives both the enemy and the life counter: the text must follow every write,
 * while the scale pop must come only with a drop. The mission counter is checked apart, for
 * clamping to its maximum and for its label.
 */
#include "screens/UIEnemyCounter.h"

#include <gtest/gtest.h>

#include "../widgets/HudTest.h"
#include "screens/UILifeCounter.h"
#include "screens/UIMissionTarget.h"
#include "tween/TweenScale.h"

namespace gyre::testing {
namespace {

class CounterTest : public HudTest {};

struct Write {
    int from, to;
    bool flashes;
};
// Equal and rising writes stay quiet. The step from 0 to -1 still counts as a drop, so zero is not
// a special case.
const Write kWrites[] = {{10, 9, true}, {9, 9, false}, {9, 12, false}, {1, 0, true}, {0, -1, true}, {5, 5, false}};

// Only a drop flashes; every write shows the new number.
TEST_F(CounterTest, TheEnemyCounterFlashesOnlyWhenItDrops) {
    UIEnemyCounter& counter = Place<UIEnemyCounter>("UI Enemy Counter");
    Frame();
    TweenScale& pop = *counter.text->Get<TweenScale>();
    for (const Write& w : kWrites) {
        counter.Count(w.from);
        // Moving to a row's starting value can itself be a drop, as from 12 to 1, so its effect
        // must die away before the measured write.
        Seconds(1.0f);
        const float red = counter.fillRed->curValue;
        counter.Count(w.to);
        // Read before any frame runs: the pop has to start inside Count itself. The red fill is
        // read some frames later, because it takes time to rise.
        const bool flashed = pop.transform().localScale().x != 1.0f;
        EXPECT_EQ(flashed, w.flashes) << w.from << " -> " << w.to;
        Frames(4);
        EXPECT_EQ(counter.fillRed->curValue > red + 0.1f, w.flashes) << w.from << " -> " << w.to;
        EXPECT_EQ(counter.text->Value(), std::to_string(w.to));
        EXPECT_EQ(counter.Count(), w.to);
    }
}

TEST_F(CounterTest, TheLifeCounterPopsItsIconOnlyWhenItDrops) {
    UILifeCounter& lives = Place<UILifeCounter>("UI Life Counter");
    Frame();
    for (const Write& w : kWrites) {
        lives.Count(w.from);
        Seconds(1.0f);
        lives.Count(w.to);
        EXPECT_EQ(lives.icon->transform().localScale().x != 1.0f, w.flashes) << w.from << " -> " << w.to;
        EXPECT_EQ(lives.text->Value(), std::to_string(w.to));
    }
}

TEST_F(CounterTest, TheMissionAmountNeverShowsAboveItsMaximum) {
    UIMissionTarget& mission = Place<UIMissionTarget>("UI Mission Target");
    mission.mission = "M";
    mission.maxAmount = 5;
    struct Case {
        int written, kept;
        const char* shown;
    };
    // The clamp changes the stored amount as well as the text: writing 9 with a maximum of 5 reads
    // back as 5.
    for (const Case c : {Case{2, 2, "M [2/5]"}, Case{5, 5, "M [5/5]"}, Case{9, 5, "M [5/5]"}, Case{0, 0, "M [0/5]"}}) {
        mission.CurAmount(c.written);
        EXPECT_EQ(mission.CurAmount(), c.kept);
        EXPECT_EQ(mission.text->Value(), c.shown);
    }
}

}  // namespace
}  // namespace gyre::testing
