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

TEST_F(DropdownTest, ALongListFitsTheRoomAndScrollsWhenDragged) {
    dropdown->ClearOptions();
    std::vector<std::string> stages;
    for (int i = 0; i < 30; ++i) stages.push_back("Stage " + std::to_string(i));
    dropdown->AddOptions(stages);
    Click({960, 540});
    ASSERT_TRUE(dropdown->IsExpanded());
    Frames(1);
    // Below the drop-down there are 510 canvas units, room for ten options and a fifth.
    const RectTransform& list = *dropdown->list()->Get<RectTransform>();
    EXPECT_NEAR(list.size().y, 510, 1e-3f);
    // Dragging up by three options' height shows later ones; the drag itself selects nothing.
    using platform::InputEvent;
    Frame(InputEvent::PointerMove({960, 900}), InputEvent::PointerDown({960, 900}));
    Frame(InputEvent::PointerMove({960, 850}));
    Frame(InputEvent::PointerMove({960, 750}));
    Frame(InputEvent::PointerUp(Vec2{960, 750}));
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(changes, 0);
    // The first option on screen is now option 3: a click at the top of the list picks it.
    Click({960, 595});
    EXPECT_EQ(dropdown->Value(), 3);
}

}  // namespace
}  // namespace gyre::testing
