/*
 * Follows a two-state button through key presses and re-enabling, and records its On and Off
 * events in order. The state comes from two sources: a press flips it, while StartValue, if set,
 * is read at the start and at each enabling. Make() attaches the listeners before the host becomes
 * active, so events raised during start-up are recorded too.
 */
#include "widgets/UIButtonSwitch.h"

#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "widgets/UISwitch.h"

namespace gyre::testing {
namespace {

using platform::InputEvent;
using platform::Key;

class UIButtonSwitchTest : public WidgetTest {
protected:
    UIButtonSwitch& Make(std::function<void(UIButtonSwitch&)> configure = {}) {
        // The host stays inactive until the button is fully configured, so that start-up finds the
        // provider, key and listeners in place.
        host.SetActive(false);
        auto& button = host.Add<UIButtonSwitch>();
        button.altKey = "S";
        button.On.AddListener([this] { heard.push_back("On"); });
        button.Off.AddListener([this] { heard.push_back("Off"); });
        if (configure) configure(button);
        host.SetActive(true);
        return button;
    }
    platform::SceneObject& host = world.CreateObject("Music");
    std::vector<std::string> heard;
};

TEST_F(UIButtonSwitchTest, WithoutAProviderItStartsOffAndSilentUntilPressed) {
    UIButtonSwitch& button = Make();
    InputFrames(3);
    EXPECT_FALSE(button.State());
    EXPECT_TRUE(heard.empty());
    host.SetActive(false);
    host.SetActive(true);
    InputFrames(1);
    EXPECT_TRUE(heard.empty()) << "re-enabling has nothing to read";
    Frame(InputEvent::KeyDown(Key::S));
    EXPECT_TRUE(button.State());
    EXPECT_EQ(heard, std::vector<std::string>{"On"});
    // The release makes the next KeyDown a new press.
    Frame(InputEvent::KeyUp(Key::S));
    Frame(InputEvent::KeyDown(Key::S));
    EXPECT_EQ(heard, (std::vector<std::string>{"On", "Off"}));
}

// The provider is read at the start and again at every re-enabling; writing the value the
// switch already has raises its event again.
TEST_F(UIButtonSwitchTest, ReEnablingWithATrueProviderRaisesOnAgain) {
    UIButtonSwitch& button = Make([](UIButtonSwitch& b) { b.StartValue.Set([] { return true; }); });
    InputFrames(1);
    EXPECT_TRUE(button.State());
    EXPECT_EQ(heard, std::vector<std::string>{"On"});
    host.SetActive(false);
    host.SetActive(true);
    // No frame has run since SetActive(true), so the provider is read within the enabling itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"On", "On"}));
    // Switching only the component off and on counts as re-enabling too, with the host still
    // active.
    button.enabled(false);
    button.enabled(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"On", "On", "On"}));
}

TEST_F(UIButtonSwitchTest, APressPlaysTheClickAndThenFlips) {
    UIButtonSwitch& button = Make([](UIButtonSwitch& b) { b.audioClick.name = "UI Click"; });
    int downs = 0;
    // Starts as true, so the check for false below also fails if the listener never runs.
    bool stateAtDown = true;
    button.PointerDown.AddListener([&] {
        ++downs;
        stateAtDown = button.State();
    });
    InputFrames(1);
    Frame(InputEvent::KeyDown(Key::S));
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(stateAtDown) << "PointerDown comes before the flip";
    EXPECT_TRUE(button.State());
    EXPECT_EQ(Playing(), 1);
}

// A provider bound in content: the state of a UISwitch elsewhere in the scene.
TEST_F(UIButtonSwitchTest, AProviderBoundInContentReadsItsSourceEachTime) {
    platform::SceneObject& source = world.CreateObject("Source");
    auto& toggle = source.Add<UISwitch>();
    UIButtonSwitch& button = Make([&](UIButtonSwitch& b) {
        b.StartValue.target = platform::Ref<platform::Component>(&toggle);
        b.StartValue.call = "current";
    });
    InputFrames(1);
    EXPECT_TRUE(button.State());
    // The button takes over the new value when it is enabled again; its own key is not pressed in
    // this test.
    toggle.current(false);
    host.SetActive(false);
    host.SetActive(true);
    EXPECT_FALSE(button.State());
    EXPECT_EQ(heard, (std::vector<std::string>{"On", "Off"}));
}

}  // namespace
}  // namespace gyre::testing
