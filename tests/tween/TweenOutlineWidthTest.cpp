/*
 * Checks that an outline tween switches the outline component as well as animating its width: on
 * as soon as it goes in, off when the out animation has finished. Both switches can be turned off,
 * and the width is written as given.
 */
#include "tween/TweenOutlineWidth.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

class TweenOutlineWidthTest : public TestWorld {
protected:
    TweenOutlineWidthTest() {
        outline = &host.Add<platform::Outline>();
        tween = &host.Add<TweenOutlineWidth>();
        tween->valueIn = 6;
        // Runs the start step now, so it cannot overwrite what a test sets afterwards.
        Frames(1);
    }
    platform::SceneObject& host = world.CreateObject("Crate");
    platform::Outline* outline = nullptr;
    TweenOutlineWidth* tween = nullptr;
};

TEST_F(TweenOutlineWidthTest, ChangingStateSwitchesTheOutlineOnAndTheOutCompletionOff) {
    outline->enabled(false);
    tween->In();
    EXPECT_TRUE(outline->enabled());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(outline->width, 6);
    tween->Out();
    EXPECT_TRUE(outline->enabled()) << "still showing while it narrows";
    Seconds(1.1f);
    EXPECT_FALSE(outline->enabled());
    EXPECT_FLOAT_EQ(outline->width, 0);
}

TEST_F(TweenOutlineWidthTest, WithBothSwitchesOffTheOutlineKeepsItsEnabledFlag) {
    tween->enableWhenIn = false;
    tween->disableWhenOut = false;
    // Tried from both sides: a disabled outline stays disabled through In, and an enabled one
    // stays enabled through Out.
    outline->enabled(false);
    tween->In();
    Seconds(1.1f);
    EXPECT_FALSE(outline->enabled());
    outline->enabled(true);
    tween->Out();
    Seconds(1.1f);
    EXPECT_TRUE(outline->enabled());
}

// The width is not a relative value, whatever the flag says.
TEST_F(TweenOutlineWidthTest, WritesTheValueUnchanged) {
    outline->width = 3;
    tween->relative = true;
    tween->multiplier = true;
    // Added to the present width this would give 5, and scaled by it 6.
    tween->SetValue(2);
    EXPECT_FLOAT_EQ(outline->width, 2);
}

}  // namespace
}  // namespace gyre::testing
