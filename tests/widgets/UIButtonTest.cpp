/*
 * Drives a UIButton by keyboard and by pointer and compares how often its events fire, along with
 * the sounds and haptics recorded for a press. The keyboard tests build their button through the
 * fixture, which hooks it to a shared set of counters, then send key events through frames and
 * read the totals. The pointer test puts its button on an image in a UI world and clicks at screen
 * positions, with counters of its own. The counters run on through a test without a reset, so
 * later expectations include earlier presses.
 */
#include "widgets/UIButton.h"

#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "core/HapticCenter.h"
#include "platform/log/Log.h"
#include "platform/ui/UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::InputEvent;
using platform::Key;

struct Counts {
    int down = 0, up = 0, click = 0, doubleClick = 0, enter = 0, exit = 0;
    // The listeners capture this, so the Counts object must stay at the same address for as long
    // as the button can raise events.
    void Listen(UIButton& button) {
        button.PointerDown.AddListener([this] { ++down; });
        button.PointerUp.AddListener([this] { ++up; });
        button.PointerClick.AddListener([this] { ++click; });
        button.PointerClickDouble.AddListener([this] { ++doubleClick; });
        button.PointerEnter.AddListener([this] { ++enter; });
        button.PointerExit.AddListener([this] { ++exit; });
    }
};

class UIButtonTest : public WidgetTest {
protected:
    UIButton& Button(const std::string& key) {
        platform::SceneObject& o = world.CreateObject("Fire");
        // Inactive while its fields are filled in, so that activation already sees the key name; a
        // key set after activation might be looked up too late.
        o.SetActive(false);
        auto& button = o.Add<UIButton>();
        button.altKey = key;
        button.audioClick.name = "UI Click";
        button.hapticType = platform::HapticType::LightImpact;
        o.SetActive(true);
        counts.Listen(button);
        return button;
    }
    Counts counts;
};

// Held down for many frames, the key presses once (with its sound) and releases once, with no
// pointer anywhere near the button.
TEST_F(UIButtonTest, AnAltKeyPressesOnceAndReleasesOnce) {
    Button("Space");
    InputFrames(1);
    Frame(InputEvent::KeyDown(Key::Space));
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(platform::Haptics::Recorded(), std::vector<platform::HapticType>{platform::HapticType::LightImpact});
    InputFrames(20);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.up, 0);
    Frame(InputEvent::KeyUp(Key::Space));
    EXPECT_EQ(counts.up, 1);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.click, 0) << "a key press is no click";
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(platform::Haptics::Recorded().size(), 1u);
}

TEST_F(UIButtonTest, OtherKeysAndAnUnknownKeyNameDoNothing) {
    // Capturing has to begin before the button is made: the complaint about the name is expected
    // as soon as Button returns, before a frame has run.
    platform::LogCapture log;
    Button("Hyper");
    EXPECT_TRUE(log.Contains("no key called \"Hyper\""));
    Frame(InputEvent::KeyDown(Key::Space));
    Frame(InputEvent::KeyUp(Key::Space));
    EXPECT_EQ(counts.down + counts.up, 0);
}

TEST_F(UIButtonTest, WithoutASoundOrAFeedbackTypeAPressIsSilentAndStill) {
    UIButton& button = Button("Enter");
    // Both fields change after the button went active, so this also shows that they are read at
    // the press and not kept from activation.
    button.audioClick.name.clear();
    button.hapticType = platform::HapticType::None;
    Frame(InputEvent::KeyDown(Key::Enter));
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(Playing(), 0);
    EXPECT_TRUE(platform::Haptics::Recorded().empty());
}

// The haptic centre's switch (the options page's haptics setting) silences every button.
TEST_F(UIButtonTest, ADisabledHapticCentreGivesNoFeedback) {
    Button("Space");
    HapticCenter* centre = HapticCenter::Instance();
    ASSERT_NE(centre, nullptr);
    centre->enabled(false);
    Frame(InputEvent::KeyDown(Key::Space));
    EXPECT_EQ(counts.down, 1);
    EXPECT_TRUE(platform::Haptics::Recorded().empty());
}

// Pointer clicks through the UI: a second click soon after on the same spot has a count of 2.
class UIButtonPointerTest : public UiTestWorld {};

TEST_F(UIButtonPointerTest, ADoubleClickRaisesClickTwiceAndDoubleClickOnce) {
    auto& image = ImageAt("Button", {0, 0}, {200, 100});
    auto& button = image.object().Add<UIButton>();
    Counts counts;
    counts.Listen(button);
    Frames(1);
    const platform::Vec2 centre{960, 540};
    Click(centre);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(counts.doubleClick, 0);
    Click(centre);
    EXPECT_EQ(counts.click, 2);
    EXPECT_EQ(counts.doubleClick, 1);
    EXPECT_EQ(counts.up, 2);
    // A second's pause is enough to start a fresh click count, so the third click adds to click
    // (3) but leaves doubleClick at 1.
    Seconds(1);
    Click(centre);
    EXPECT_EQ(counts.click, 3);
    EXPECT_EQ(counts.doubleClick, 1) << "too late for a double click";
    Frame(platform::InputEvent::PointerMove({10, 10}));
    EXPECT_EQ(counts.exit, 1);
}

}  // namespace
}  // namespace gyre::testing
