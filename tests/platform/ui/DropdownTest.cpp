#include "platform/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

// A 400 × 60 drop-down in the middle (y 510..570 on screen) with three options.
class DropdownTest : public UiTestWorld {
protected:
    DropdownTest() {
        Image& box = ImageAt("Dropdown", {0, 0}, {400, 60});
        caption = &Rect("Caption", {0, 0}, {360, 60}, &box.object()).object().Add<Text>();
        caption->raycastTarget = false;
        dropdown = &box.object().Add<Dropdown>();
        dropdown->captionText = caption;
        dropdown->itemHeight = 50;
        dropdown->AddOptions({"Default", "Green", "None"});
        dropdown->onValueChanged.AddListener([this] { ++changes; });
        Frames(1);
    }
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    int changes = 0;
};

TEST_F(DropdownTest, ShowsTheSelectedOptionAndRaisesOnlyOnChange) {
    EXPECT_EQ(caption->text, "Default");
    dropdown->Value(2);
    EXPECT_EQ(caption->text, "None");
    dropdown->Value(2);
    dropdown->Value(9);  // clamped to the last option
    EXPECT_EQ(changes, 1);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->SelectedText(), "Green");
    EXPECT_EQ(changes, 1);
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text, "");
}

TEST_F(DropdownTest, AClickOpensTheListAndAClickOnAnOptionSelectsIt) {
    Click({960, 540});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list opens below: options at 570..620, 620..670, 670..720; it draws over everything.
    Frames(1);
    EXPECT_TRUE(canvas->elements().back()->transform().IsChildOf(dropdown->list()->transform()));
    Click({960, 645});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->text, "Green");
    EXPECT_EQ(changes, 1);
}

TEST_F(DropdownTest, AClickBesideTheOpenListClosesItWithoutAChange) {
    Click({960, 540});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1);
    EXPECT_EQ(world.FindPath("/Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace gyre::testing
