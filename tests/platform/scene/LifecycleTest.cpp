/*
 * Checks which lifecycle calls components receive, in what order and in which frame, and what
 * becomes of objects, handles and lookups as things are disabled, destroyed or moved. Recorder
 * components write their calls into one journal shared through the fixture, and Take hands that
 * journal over and empties it. World.Destroy only marks its target; the destruction calls come at
 * the end of a frame, so the tests call Destroy, run a frame and then compare. Exact lists are
 * compared where order matters, and single entries are searched for where it does not.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call it receives into a shared journal.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    std::function<void()> onNextUpdate;  // runs once, in the next update

protected:
    void Create() override { Note("Create"); }
    void OnActivate() override { Note("OnActivate"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The callback is moved out before it runs, so it runs once and could set a new one for
        // the next frame. Update is noted first, which is why c.Create follows b.Update in the
        // journal.
        if (onNextUpdate) std::exchange(onNextUpdate, nullptr)();
    }
    void PostUpdate() override { Note("PostUpdate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_.push_back(tag_ + "." + call); }
    Journal& journal_;
    std::string tag_;
};

// Outlives the world, which still makes destruction calls when it goes.
struct JournalHolder {
    Journal journal;
};

// Bases are destroyed in reverse order, so JournalHolder must stay first in this list; after
// TestWorld it would be gone while recorders still write their last calls.
class LifecycleTest : public JournalHolder, public gyre::testing::TestWorld {
protected:
    Recorder& Make(const std::string& tag, Transform* parent = nullptr) {
        return world.CreateObject(tag, parent).Add<Recorder>(journal, tag);
    }
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, CallOrderThroughAnObjectsLife) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    // Filled in by the fourth step and used by the last two. The steps capture it by reference, so
    // they read it when they run, not when the table is built.
    SceneObject* spawned = nullptr;
    struct Step {
        std::string what;
        std::function<void()> act;
        Journal expected;
    };
    EXPECT_EQ(Take(), (Journal{"a.Create", "a.OnActivate", "b.Create", "b.OnActivate"})) << "creation calls come at once";
    // The steps share one world and each starts from the state the previous one left, so their
    // order cannot be changed.
    const std::vector<Step> steps = {
        {"first frame starts then updates in creation order", [&] { Frames(1); },
         {"a.Start", "b.Start", "a.Update", "b.Update", "a.PostUpdate", "b.PostUpdate"}},
        {"disable stops the calls", [&] { a.enabled(false); Frames(1); },
         {"a.OnDeactivate", "b.Update", "b.PostUpdate"}},
        {"enable brings them back without a second start", [&] { a.enabled(true); Frames(1); },
         {"a.OnActivate", "a.Update", "b.Update", "a.PostUpdate", "b.PostUpdate"}},
        {"an object made during update starts next frame",
         [&] {
             b.onNextUpdate = [&] {
                 spawned = &world.CreateObject("c");
                 spawned->Add<Recorder>(journal, "c");
             };
             // In the first frame c gets Create and OnActivate in the middle of b's update but no
             // Start, Update or PostUpdate. In the second, c.Start comes before all the updates.
             Frames(2);
         },
         {"a.Update", "b.Update", "c.Create", "c.OnActivate", "a.PostUpdate", "b.PostUpdate",
          "c.Start", "a.Update", "b.Update", "c.Update", "a.PostUpdate", "b.PostUpdate", "c.PostUpdate"}},
        {"destroyed during update: no late step, gone at frame end",
         [&] {
             // By now a has had its Update for this frame, so what it loses is PostUpdate; its
             // last two calls follow the PostUpdate of the others. The reference a is dead after
             // this step and later steps must not use it.
             b.onNextUpdate = [&] { world.Destroy(a.object()); };
             Frames(1);
         },
         {"a.Update", "b.Update", "c.Update", "b.PostUpdate", "c.PostUpdate", "a.OnDeactivate", "a.OnDestroy"}},
        {"deactivating the object ends the calls", [&] { spawned->SetActive(false); Frames(1); },
         {"c.OnDeactivate", "b.Update", "b.PostUpdate"}},
        {"reactivation calls activate again", [&] { spawned->SetActive(true); Frames(1); },
         {"c.OnActivate", "b.Update", "c.Update", "b.PostUpdate", "c.PostUpdate"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
}

// Only Update of its own, no PostUpdate.
class Ticker : public Component {
public:
    Ticker(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

protected:
    // Ticker leaves PostUpdate alone, so b appears among the updates in the expected lists but not
    // among the post updates.
    void Update() override { journal_.push_back(tag_ + ".Update"); }

private:
    Journal& journal_;
    std::string tag_;
};

TEST_F(LifecycleTest, ComponentsWithNothingToDoEachFrameLeaveTheOthersInOrder) {
    // Idle components between the busy ones, and one that only updates: after the first frames
    // drop the idle calls, each frame still runs in creation order, newcomers last.
    Make("a");
    world.CreateObject("idle 1").Add<Component>();
    world.CreateObject("b").Add<Ticker>(journal, "b");
    Make("c");
    world.CreateObject("idle 2").Add<Component>();
    Frames(3);
    Take();
    // Added after the idle calls have been dropped, so d shows that a newcomer still joins at the
    // end of both the update and the post update order.
    Make("d");
    Frames(2);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "c.Update", "d.Update", "a.PostUpdate", "c.PostUpdate",
                               "d.PostUpdate"}));
    // Takes out a component from the middle of the update order. One frame carries out the
    // destruction, and the next shows a, c and d still in their old order.
    world.Destroy(*world.FindRoot("b"));
    Frames(1);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "c.Update", "d.Update", "a.PostUpdate", "c.PostUpdate", "d.PostUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackCreationUntilActivated) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The component is added under an inactive parent, so even Create, which otherwise comes at
    // once, is held back. After activation it gets the whole sequence from Create to PostUpdate
    // within one frame.
    Make("child", &parent.transform());
    Frames(1);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"child.Create", "child.OnActivate", "child.Start", "child.Update", "child.PostUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentEndsItsChildrenAndRefsGoEmpty) {
    Recorder& parent = Make("p");
    Recorder& child = Make("k", &parent.transform());
    Ref<Recorder> childRef = child;
    Ref<SceneObject> parentObject = parent.object();
    Frames(1);
    Take();
    world.Destroy(parent.object());
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    Frames(1);
    // The whole subtree is deactivated before any of it is destroyed, parent before child in both
    // passes, so an OnDestroy never runs beside a relative that is still active.
    EXPECT_EQ(Take(), (Journal{"p.OnDeactivate", "k.OnDeactivate", "p.OnDestroy", "k.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentObject);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// Objects destroyed here and there among many, frame after frame, free exactly themselves: the
// others keep running, their handles hold, and the count follows.
TEST_F(LifecycleTest, DestroyingSomeObjectsAmongManyLeavesTheRestRunning) {
    std::vector<Ref<Recorder>> all;
    for (int i = 0; i < 40; ++i) {
        Recorder& r = Make("r" + std::to_string(i));
        // Every fourth object, from 0 to 36, gets a child: 40 objects and 10 children make the 50
        // counted below.
        if (i % 4 == 0) Make("c" + std::to_string(i), &r.transform());
        all.emplace_back(r);
    }
    Frames(1);
    ASSERT_EQ(world.ObjectCount(), 50u);
    std::size_t expected = 50;
    // Strides of 7, 3 and 5 overlap, so later rounds meet handles that are already empty. The
    // rounds remove 8, 15 and 5 objects: 50 goes to 42, 27 and then 22.
    for (const int every : {7, 3, 5}) {
        for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(every)) {
            if (!all[i]) continue;
            // A destroyed parent takes its child along, so an index divisible by 4 counts for two.
            // In the first round 0 and 28 count double and 7, 14, 21 and 35 count once, which
            // makes 8.
            expected -= i % 4 == 0 ? 2 : 1;
            world.Destroy(all[i]->object());
        }
        // Drops older entries, so that an Update found below must come from the frame in which the
        // others were destroyed.
        Take();
        Frames(1);
        EXPECT_EQ(world.ObjectCount(), expected);
        const Journal calls = Take();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all[i]) continue;
            const std::string tag = "r" + std::to_string(i);
            EXPECT_EQ(all[i]->object().name(), tag);
            EXPECT_NE(std::find(calls.begin(), calls.end(), tag + ".Update"), calls.end()) << tag;
        }
    }
    // A new object after the frees is counted and runs too.
    Make("late");
    Frames(1);
    EXPECT_EQ(world.ObjectCount(), expected + 1);
    // The last Take of the loop left the journal empty, so this entry can only come from the frame
    // just run.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.Update"), journal.end());
}

// A child moved out from under its parent after the parent was destroyed in the same frame (a
// building piece knocked loose onto the debris as its building goes) still gets its destruction
// calls; freed without them, its body would be left in the physics world.
TEST_F(LifecycleTest, AChildMovedAwayFromItsDestroyedParentIsStillEndedWithIt) {
    Recorder& parent = Make("p");
    Recorder& child = Make("k", &parent.transform());
    Recorder& elsewhere = Make("e");
    Ref<Recorder> childRef = child;
    Frames(1);
    Take();
    world.Destroy(parent.object());
    // The child is no longer below p when the frame ends, so walking p's children at that point
    // would miss it. It has to be ended because it was there when Destroy was called.
    child.transform().SetParent(&elsewhere.transform());
    Frames(1);
    const Journal calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "k.OnDeactivate"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "k.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "e.OnDestroy"), calls.end());
    EXPECT_FALSE(childRef);
    // The new parent must also forget the child; an entry left in this list would point at a freed
    // object.
    EXPECT_TRUE(elsewhere.object().transform().children().empty());
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    Recorder& a = Make("a");
    Ref<SceneObject> ref = a.object();
    world.Destroy(a.object(), 0.5f);
    // The two waits add up to 0.45 and then 0.55 seconds, on either side of the 0.5 second delay
    // with room for the length of a frame.
    Seconds(0.45f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Recorder& a = Make("a");
    SceneObject& object = a.object();
    Frames(1);
    Take();
    // Given a component instead of an object, Destroy ends the component alone, so the reference
    // to its object stays valid for the checks below.
    world.Destroy(a);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.OnDeactivate", "a.OnDestroy"}));
    EXPECT_TRUE(object.components().empty());
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchy) {
    Recorder& root = Make("root");
    SceneObject& mid = world.CreateObject("mid", &root.transform());
    Recorder& leaf = Make("leaf", &mid.transform());
    // The search upwards starts at the object itself, so leaf finds its own component, while mid
    // has none and goes up to root.
    EXPECT_EQ(leaf.GetInParent<Recorder>(), &leaf);
    EXPECT_EQ(mid.GetInParent<Recorder>(), &root);
    EXPECT_EQ(mid.GetInChildren<Recorder>(), &leaf);
    EXPECT_EQ(root.GetAllInChildren<Recorder>(), (std::vector<Recorder*>{&root, &leaf}));
    mid.SetActive(false);
    // The leaf was not deactivated itself, but below an inactive mid it is left out. Passing true
    // brings it back, and the path lookup below finds it even while mid is inactive.
    EXPECT_EQ(root.GetAllInChildren<Recorder>(), (std::vector<Recorder*>{&root}));
    EXPECT_EQ(root.GetAllInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(world.FindPath("/root/mid/leaf"), &leaf.object());
    EXPECT_EQ(leaf.object().Path(), "/root/mid/leaf");
}

}  // namespace
}  // namespace platform
