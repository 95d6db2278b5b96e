/*
 * Checks a two-state switch that swaps the sprite of the image it sits on. The fixture gives the
 * image a third sprite name, so an untouched image can be told from both states, and records what
 * the switch publishes. Changes from code and changes by touch both alter the sprite, but only
 * touches reach the subscriber.
 */
#include "widgets/UISwitch.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiTestWorld.h"

namespace gyre::testing {
namespace {

class UISwitchTest : public UiTestWorld {
protected:
    UISwitchTest() {
        image = &ImageAt("Sound Switch", {0, 0}, {200, 100});
        image->sprite.name = "Start Sprite";
        toggle = &image->object().Add<UISwitch>();
        toggle->onSprite.name = "Switch On";
        toggle->offSprite.name = "Switch Off";
        // Subscribed before the first frame, so a value published during the start would be
        // caught; subscribing does not itself deliver the current value.
        toggle->currentSubject.Subscribe(*toggle, [this](const bool& value) { published.push_back(value); });
    }
    platform::ui::Image* image = nullptr;
    UISwitch* toggle = nullptr;
    std::vector<bool> published;
};

TEST_F(UISwitchTest, StartsOnWithoutTouchingItsSprite) {
    Frames(1);
    EXPECT_TRUE(toggle->current());
    EXPECT_EQ(image->sprite.name, "Start Sprite");
    EXPECT_NE(image->object().Get<platform::ui::Button>(), nullptr) << "a clickable button came with the start";
}

TEST_F(UISwitchTest, SettingCurrentFromCodeChangesTheSpriteButPublishesNothing) {
    Frames(1);
    toggle->current(false);
    EXPECT_EQ(image->sprite.name, "Switch Off");
    toggle->current(true);
    EXPECT_EQ(image->sprite.name, "Switch On");
    EXPECT_TRUE(published.empty());
}

TEST_F(UISwitchTest, EachTouchFlipsAndPublishesTheNewValue) {
    Frames(1);
    Click({960, 540});
    EXPECT_FALSE(toggle->current());
    EXPECT_EQ(image->sprite.name, "Switch Off");
    // Keeps the two touches apart, so that they are not taken for a double click.
    Seconds(1);
    Click({960, 540});
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
    EXPECT_EQ(image->sprite.name, "Switch On");
}

}  // namespace
}  // namespace gyre::testing
