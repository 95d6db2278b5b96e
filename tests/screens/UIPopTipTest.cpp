#include "screens/UIPopTip.h"

#include <gtest/gtest.h>

#include <vector>

#include "../widgets/HudTest.h"
#include "screens/UIPopTipItem.h"

namespace gyre::testing {
namespace {

class UIPopTipTest : public HudTest {
protected:
    // The shipped queue with four slots and rests long enough that nothing times out unless a
    // test shortens them.
    UIPopTip& Queue(float addTime = 0.3f, float stay = 100) {
        UIPopTip& queue = Place<UIPopTip>("UI Pop Tip");
        queue.addTime = addTime;
        queue.timeStep = 0.2f;
        queue.stepInfos = {{0, 0.5f, {0, 0}, stay}, {1, 1, {0, 80}, stay}, {0.8f, 0.9f, {0, 160}, stay}, {0, 0.8f, {0, 240}, stay}};
        return queue;
    }
    std::vector<UIPopTipItem*> Items(UIPopTip& queue) { return queue.GetAllInChildren<UIPopTipItem>(true); }
    static std::vector<UIPopTipItem*> Active(UIPopTip& queue) {
        std::vector<UIPopTipItem*> out;
        for (std::size_t i = 0; i < queue.activeItems.size(); ++i) out.push_back(queue.activeItems[i].get());
        return out;
    }
};

// Posted in one frame, five tips still enter one by one, each `addTime` after the one before.
TEST_F(UIPopTipTest, FiveTipsPostedTogetherEnterAddTimeApart) {
    UIPopTip& queue = Queue(0.3f);
    queue.stepInfos.resize(7, queue.stepInfos.back());  // room for five on screen
    for (int i = 0; i < 5; ++i) queue.AddPureText("tip " + std::to_string(i));
    std::vector<int> enteredAt;
    std::size_t entered = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        Frame();
        const std::size_t now = queue.activeItems.size();
        while (entered < now) {
            enteredAt.push_back(frame);
            ++entered;
        }
    }
    ASSERT_EQ(enteredAt.size(), 5u);
    for (std::size_t i = 1; i < enteredAt.size(); ++i) {
        EXPECT_NEAR((enteredAt[i] - enteredAt[i - 1]) * kFrame, 0.3f, kFrame * 1.01f) << "tip " << i;
    }
    EXPECT_NEAR(enteredAt[0] * kFrame, 0.3f, kFrame * 1.01f) << "the first waits one addTime too";
    EXPECT_TRUE(queue.infos.empty());
}

// Slots 0 to 3: the third tip pushes the first to slot 3, where it leaves the stack at once and
// fades towards the leaving state; the second is at slot 2, the third at slot 1.
TEST_F(UIPopTipTest, TheThirdTipPushesTheFirstToTheLastSlotWhereItIsRetired) {
    UIPopTip& queue = Queue();
    for (const char* text : {"first", "second", "third"}) queue.AddPureText(text);
    Seconds(1.2f);
    std::vector<UIPopTipItem*> items = Items(queue);
    ASSERT_EQ(items.size(), 3u);
    auto byText = [&](const char* text) {
        for (UIPopTipItem* item : items) {
            if (item->text->Value() == text) return item;
        }
        return static_cast<UIPopTipItem*>(nullptr);
    };
    UIPopTipItem* first = byText("first");
    UIPopTipItem* second = byText("second");
    UIPopTipItem* third = byText("third");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->step, 3);
    EXPECT_FALSE(first->isActive);
    EXPECT_EQ(second->step, 2);
    EXPECT_EQ(third->step, 1);
    EXPECT_EQ(Active(queue), (std::vector<UIPopTipItem*>{second, third}));
    ASSERT_EQ(queue.idleItems.size(), 1u);
    EXPECT_EQ(queue.idleItems.front().get(), first);
    EXPECT_NEAR(first->tweenAlpha->curValue, 0, 1e-4f) << "faded to the leaving slot's opacity";
    EXPECT_NEAR(first->transform().localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(second->tweenPosition->curValue.y, 160, 1e-3f);
}

// Nothing pushes a lone tip: it fades out once the rest of slot 1 has run out, no earlier.
TEST_F(UIPopTipTest, ALoneTipFadesOutAfterTheStayTimeOfItsSlot) {
    UIPopTip& queue = Queue(0.3f);
    queue.stepInfos[1].stayTime = 1.5f;
    queue.AddPureText("alone");
    Seconds(0.3f + 1.4f);
    ASSERT_EQ(Items(queue).size(), 1u);
    UIPopTipItem& tip = *Items(queue).front();
    EXPECT_TRUE(tip.isActive);
    EXPECT_NEAR(tip.tweenAlpha->curValue, 1, 1e-4f);
    Seconds(0.2f);
    EXPECT_FALSE(tip.isActive);
    EXPECT_TRUE(queue.activeItems.empty());
    EXPECT_EQ(queue.idleItems.size(), 1u);
    Seconds(0.3f);
    EXPECT_NEAR(tip.tweenAlpha->curValue, 0, 1e-4f);
    EXPECT_NEAR(tip.transform().localScale().x, 0.5f, 1e-4f) << "shrunk to half of slot 1's scale";
}

// A tip used again starts from the entry slot, not from where it faded, and shows its new text.
TEST_F(UIPopTipTest, ARecycledTipStartsFromTheEntryState) {
    UIPopTip& queue = Queue(0.3f);
    queue.stepInfos[1].stayTime = 0.5f;
    queue.AddPureText("old");
    Seconds(0.3f + 0.6f + 0.1f);  // entered, timed out, fading
    ASSERT_EQ(queue.idleItems.size(), 1u);
    UIPopTipItem* tip = queue.idleItems.front().get();
    EXPECT_LT(tip->transform().localScale().x, 1.0f);
    queue.AddPureText("new");
    Seconds(0.3f);
    ASSERT_EQ(Items(queue).size(), 1u) << "the idle tip is used again";
    EXPECT_EQ(Active(queue), std::vector<UIPopTipItem*>{tip});
    EXPECT_EQ(tip->text->Value(), "new");
    EXPECT_EQ(tip->step, 1);
    // One frame into its first move: near slot 0's values, on the way to slot 1's.
    EXPECT_LT(tip->tweenAlpha->curValue, 0.5f);
    EXPECT_LT(tip->transform().localScale().x, 0.75f);
    EXPECT_LT(tip->tweenPosition->curValue.y, 40);
    Seconds(0.3f);
    EXPECT_NEAR(tip->tweenAlpha->curValue, 1, 1e-4f);
    EXPECT_NEAR(tip->tweenPosition->curValue.y, 80, 1e-3f);
}

TEST_F(UIPopTipTest, TheTextOfEachKind) {
    struct Case {
        PopTipType type;
        PopTipValue value;
        const char* shown;
    };
    const Case cases[] = {
        {PopTipType::PureText, {std::string("Enemy killed"), std::nullopt}, "Enemy killed"},
        {PopTipType::PureText, {std::nullopt, 4}, ""},
        {PopTipType::Level, {std::nullopt, 7}, "LEVEL 7 STARTS"},
        {PopTipType::Level, {std::string("ignored"), 12}, "LEVEL 12 STARTS"},
        // The value is written while the tip still has its last kind; None then leaves the text.
        {PopTipType::None, {std::string("ignored"), 3}, "LEVEL 3 STARTS"},
    };
    UIPopTip& queue = Queue(0.1f, 0.05f);
    for (const Case& c : cases) {
        queue.Add(c.type, c.value);
        Seconds(0.2f);
        ASSERT_EQ(Items(queue).size(), 1u);
        EXPECT_EQ(Items(queue).front()->text->Value(), c.shown) << static_cast<int>(c.type);
    }
}

TEST_F(UIPopTipTest, ClearRemovesTheShownAndWaitingTipsAndKeepsIdleOnes) {
    UIPopTip& queue = Queue(0.2f);
    queue.stepInfos[1].stayTime = 0.3f;
    queue.AddPureText("gone soon");
    Seconds(0.7f);  // entered and timed out: idle
    ASSERT_EQ(queue.idleItems.size(), 1u);
    queue.stepInfos[1].stayTime = 100;
    for (int i = 0; i < 4; ++i) queue.AddPureText("more");
    Seconds(0.5f);  // two entered (one reused), two wait
    ASSERT_EQ(queue.activeItems.size(), 2u);
    ASSERT_EQ(queue.infos.size(), 2u);
    queue.Clear();
    Frame();
    EXPECT_TRUE(queue.activeItems.empty());
    EXPECT_TRUE(queue.infos.empty());
    EXPECT_EQ(Items(queue).size(), 0u + queue.idleItems.size());
    Seconds(1.0f);
    EXPECT_TRUE(queue.activeItems.empty()) << "nothing was left waiting";
}

// Stay times that grow from slot to slot: the tip whose rest ran out is the one that leaves, not
// the older one above it that still has time.
TEST_F(UIPopTipTest, WithGrowingStayTimesTheTipThatTimedOutLeaves) {
    UIPopTip& queue = Queue(0.2f);
    queue.stepInfos[1].stayTime = 0.5f;
    queue.stepInfos[2].stayTime = 100;
    queue.AddPureText("older");
    queue.AddPureText("newer");
    Seconds(0.45f);  // both in: older at slot 2, newer at slot 1
    std::vector<UIPopTipItem*> active = Active(queue);
    ASSERT_EQ(active.size(), 2u);
    UIPopTipItem* older = active[0];
    UIPopTipItem* newer = active[1];
    Seconds(0.6f);
    EXPECT_TRUE(older->isActive);
    EXPECT_FALSE(newer->isActive);
    EXPECT_EQ(Active(queue), std::vector<UIPopTipItem*>{older});
    EXPECT_NEAR(older->tweenAlpha->curValue, 0.8f, 1e-4f) << "still shown at its slot";
}

}  // namespace
}  // namespace gyre::testing
