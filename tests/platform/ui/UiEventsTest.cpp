#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/CanvasGroup.h"

namespace gyre::testing {
namespace {

using platform::Vec2;
using namespace platform::ui;

// Writes every pointer event it gets into a shared journal.
class Recorder : public platform::Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerMoveHandler {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<int> clickCounts;

    void OnPointerEnter(const PointerEvent*) override { Note("enter"); }
    void OnPointerExit(const PointerEvent*) override { Note("exit"); }
    void OnPointerDown(const PointerEvent*) override { Note("down"); }
    void OnPointerUp(const PointerEvent*) override { Note("up"); }
    void OnPointerClick(const PointerEvent* e) override {
        clickCounts.push_back(e ? e->clickCount : -1);
        Note("click");
    }
    void OnMove(const PointerEvent*) override { Note("move"); }

private:
    void Note(const char* what) { journal->push_back(object().name() + " " + what); }
};

class UiEventsTest : public UiTestWorld {
protected:
    Recorder& Listen(platform::SceneObject& o) {
        Recorder& r = o.Add<Recorder>();
        r.journal = &journal;
        return r;
    }
    // Clicks only: the journal without hover and move noise.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const std::string& e : journal) {
            if (e.ends_with(" click") || e.ends_with(" down") || e.ends_with(" up")) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(UiEventsTest, TheTopmostElementGetsTheEventsAndBlockedOnesAreSkipped) {
    // Three overlapping squares at the middle of the screen; later siblings draw on top.
    Image& back = ImageAt("Back", {0, 0}, {300, 300});
    Image& middle = ImageAt("Middle", {0, 0}, {200, 200});
    Image& front = ImageAt("Front", {0, 0}, {100, 100});
    Listen(back.object());
    Listen(middle.object());
    Listen(front.object());
    const Vec2 centre{960, 540};

    Click(centre);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Front down", "Front up", "Front click"}));

    // A group that lets events pass skips its subtree; the next element below takes them.
    journal.clear();
    front.object().Add<CanvasGroup>().blocksRaycasts = false;
    Click(centre);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Middle down", "Middle up", "Middle click"}));

    // Inactive, or a graphic that takes no events: skipped too.
    journal.clear();
    middle.object().SetActive(false);
    Click(centre);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Back down", "Back up", "Back click"}));
    journal.clear();
    back.raycastTarget = false;
    Click(centre);
    EXPECT_TRUE(Clicks().empty());

    // Outside every element nothing happens.
    back.raycastTarget = true;
    journal.clear();
    Click({10, 10});
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(UiEventsTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
    Image& icon = ImageAt("Icon", {0, 0}, {50, 50}, &panel.object());
    (void)icon;
    Listen(panel.object());
    Click({960, 540});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(UiEventsTest, EnterExitAndMoveFollowThePointer) {
    Image& panel = ImageAt("Panel", {0, 0}, {400, 400});
    Image& icon = ImageAt("Icon", {0, 0}, {50, 50}, &panel.object());
    Listen(panel.object());
    Listen(icon.object());
    Frame(platform::InputEvent::PointerMove({960 + 150, 540}));  // on the panel only
    Frame(platform::InputEvent::PointerMove({960, 540}));        // onto the icon, still in the panel
    Frame(platform::InputEvent::PointerMove({960 + 150, 540}));  // back off the icon
    Frame(platform::InputEvent::PointerMove({10, 10}));          // off everything
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel enter", "Icon enter", "Icon move", "Icon exit", "Panel move",
                                                 "Panel exit"}));
}

TEST_F(UiEventsTest, QuickNearbyClicksCountUp) {
    Image& button = ImageAt("Button", {0, 0}, {200, 200});
    Recorder& r = Listen(button.object());
    const Vec2 at{960, 540};
    Click(at);
    Click(at + Vec2{6, 6});  // 2 frames later, 8.5 px away: a double click
    Click(at);               // and a third
    Seconds(0.4f);
    Click(at);  // too late: starts again
    Click(at + Vec2{11, 0});  // quick but too far
    EXPECT_EQ(r.clickCounts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(UiEventsTest, AReleaseAwayFromThePressedElementIsNoClick) {
    Image& a = ImageAt("A", {-300, 0}, {200, 200});
    Image& b = ImageAt("B", {300, 0}, {200, 200});
    Listen(a.object());
    Listen(b.object());
    Frame(platform::InputEvent::PointerMove({660, 540}), platform::InputEvent::PointerDown({660, 540}));
    Frame(platform::InputEvent::PointerMove({1260, 540}), platform::InputEvent::PointerUp(Vec2{1260, 540}));
    // The up goes to what took the down; neither element clicks.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(UiEventsTest, ACanvasWithAHigherSortOrderIsInFront) {
    Image& low = ImageAt("Low", {0, 0}, {200, 200});
    Listen(low.object());
    platform::SceneObject& overlay = world.CreateObject("Overlay");
    overlay.Add<Canvas>().sortOrder = 5;
    Image& high = ImageAt("High", {0, 0}, {200, 200}, &overlay);
    Listen(high.object());
    canvas->sortOrder = 10;  // the first canvas moves to the front
    Click({960, 540});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Low down", "Low up", "Low click"}));
}

}  // namespace
}  // namespace gyre::testing
