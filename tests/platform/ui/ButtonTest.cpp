/*
 * Sends pointer events to a 300 × 100 button in the middle of the screen and checks its selection
 * state, its click count and the tint it gives the image on the same object. The fixture sets a
 * different grey for pressed and highlighted, so a tint value tells which state the fade has
 * reached. Frame delivers the events of one frame and Seconds then lets the fade run on.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/CanvasGroup.h"

namespace gyre::testing {
namespace {

using platform::InputEvent;
using namespace platform::ui;

class ButtonTest : public UiTestWorld {
protected:
    ButtonTest() : image(ImageAt("Button", {0, 0}, {300, 100})), button(image.object().Add<Button>()) {
        button.onClick.AddListener([this] { ++clicks; });
        button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        button.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        button.fadeDuration = 0.1f;
    }
    // Must stay declared before button: members are initialised in this order, and button is added
    // to image.object().
    Image& image;
    Button& button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksRaiseOnClickWhileInteractable) {
    Click({960, 540});
    Click({960, 540});
    EXPECT_EQ(clicks, 2);
    button.interactable = false;
    Click({960, 540});
    EXPECT_EQ(clicks, 2);
    button.interactable = true;
    image.object().Add<CanvasGroup>().interactable = false;  // a group above can switch it off too
    Click({960, 540});
    EXPECT_EQ(clicks, 2);
    // button.interactable is true again here, so Disabled comes from the group alone.
    EXPECT_EQ(button.state(), SelectionState::Disabled);
}

TEST_F(ButtonTest, TheTintFadesBetweenStateColours) {
    Frame(InputEvent::PointerMove({960, 540}));
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
    Seconds(0.2f);
    EXPECT_NEAR(image.tint.r, 0.9f, 1e-4f);
    Frame(InputEvent::PointerDown({960, 540}));
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    // One frame into the 0.1 s fade from 0.9 to 0.5, the tint must lie strictly between the two.
    const float partWay = image.tint.r;
    EXPECT_LT(partWay, 0.9f);
    EXPECT_GT(partWay, 0.5f);
    Seconds(0.2f);
    EXPECT_NEAR(image.tint.r, 0.5f, 1e-4f);
    // The colour is unchanged; the tint multiplies it for drawing.
    EXPECT_EQ(image.color.r, 1.0f);
    EXPECT_NEAR(image.drawColor().r, 0.5f, 1e-4f);
    // The fade runs in real time: a paused game still shows presses.
    world.time().timeScale(0);
    Frame(InputEvent::PointerUp(platform::Vec2{960, 540}), InputEvent::PointerMove({10, 10}));
    Seconds(0.2f);
    EXPECT_NEAR(image.tint.r, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace gyre::testing
