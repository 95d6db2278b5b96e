/*
 * Checks when a publication reaches its subscribers and when a subscription ends: by Dispose, by
 * the going of its owner, or with the subject itself. Handlers built by Note append tagged values
 * to the fixture's calls list, and Take empties that list, so an expectation sees what came since
 * the previous Take. Publish calls handlers before it returns, so most tests need no frame; frames
 * are stepped where the destruction of owners matters.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/rx/Subject.h"

namespace platform {
namespace {

class Host : public Component {};

// Publishes from its own destruction call.
class Announcer : public Component {
public:
    explicit Announcer(Subject<int>& subject) : subject_(subject) {}

protected:
    void OnDestroy() override { subject_.Publish(99); }

private:
    Subject<int>& subject_;
};

class SubjectTest : public gyre::testing::TestWorld {
protected:
    using Calls = std::vector<std::string>;

    Host& Make(const char* name) { return world.CreateObject(name).Add<Host>(); }
    // A handler that notes "<tag><value>".
    std::function<void(const int&)> Note(std::string tag) {
        // The tag is copied but the fixture is reached through this, so a subscription made with
        // Note must end before the fixture does. That matters for the static subject below.
        return [this, tag](const int& v) { calls.push_back(tag + std::to_string(v)); };
    }
    Calls Take() { return std::exchange(calls, {}); }

    // Members of this class are destroyed before those of its base, so an Announcer, which holds a
    // reference to subject, must be destroyed in the test body.
    Subject<int> subject;
    Calls calls;
};

TEST_F(SubjectTest, PublishesAtOnceInSubscriptionOrderUntilDisposed) {
    Subscription first = subject.Subscribe(Note("a"));
    // The returned Subscription is dropped here, yet b and c are still called: losing the handle
    // does not unsubscribe.
    subject.Subscribe(Note("b"));
    subject.Subscribe(Note("c"));
    subject.Publish(1);
    EXPECT_EQ(Take(), (Calls{"a1", "b1", "c1"}));
    first.Dispose();
    // A second Dispose must change nothing; the count of 2 below shows that it took no other
    // subscriber with it.
    first.Dispose();
    subject.Publish(2);
    EXPECT_EQ(Take(), (Calls{"b2", "c2"}));
    EXPECT_EQ(subject.SubscriberCount(), 2u);
}

TEST_F(SubjectTest, SubscriptionsEndWithTheObjectOrComponentThatOwnsThem) {
    Host& objectOwner = Make("object owner");
    Host& componentOwner = Make("component owner");
    Host& survivor = Make("survivor");
    subject.Subscribe(objectOwner.object(), Note("o"));
    subject.Subscribe(componentOwner, Note("c"));
    subject.Subscribe(survivor, Note("s"));
    subject.Publish(1);
    EXPECT_EQ(Take(), (Calls{"o1", "c1", "s1"}));

    world.Destroy(objectOwner.object());
    world.Destroy(componentOwner);
    subject.Publish(2);
    EXPECT_EQ(Take(), (Calls{"s2"})) << "an owner asked to go is not called, even before the frame ends";
    // The object still exists until the frame ends, so the reference is valid, but an owner
    // already asked to go must not gain a lasting subscriber.
    subject.Subscribe(objectOwner.object(), Note("late"));
    world.Step(kFrame);  // the owners are destroyed at the end of this frame
    subject.Publish(3);
    EXPECT_EQ(Take(), (Calls{"s3"}));
    EXPECT_EQ(subject.SubscriberCount(), 1u);
}

TEST_F(SubjectTest, ADyingOwnerIsNotCalledFromAnotherDestructionAtFrameEnd) {
    Announcer& announcer = world.CreateObject("announcer").Add<Announcer>(subject);
    Host& listener = Make("listener");
    Host& keeper = Make("keeper");
    subject.Subscribe(listener, Note("listener"));
    subject.Subscribe(keeper, Note("keeper"));
    // Both objects are marked before the frame runs. At its end the announcer publishes 99 while
    // the listener is also on its way out, so the keeper alone may hear it.
    world.Destroy(announcer.object());
    world.Destroy(listener.object());
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"keeper99"}));
}

TEST_F(SubjectTest, EndingSubscriptionsDuringAPublication) {
    Host& owner = Make("owner");
    // Declared before the handlers so the first one can capture both by reference and dispose
    // itself while it is running.
    Subscription a, b;
    a = subject.Subscribe([&](const int& v) {
        calls.push_back("a" + std::to_string(v));
        a.Dispose();
        b.Dispose();
        world.Destroy(owner.object());
    });
    b = subject.Subscribe(Note("b"));
    subject.Subscribe(owner, Note("owned"));
    subject.Subscribe(Note("c"));
    subject.Publish(1);
    EXPECT_EQ(Take(), (Calls{"a1", "c1"})) << "ended by an earlier handler: no call in the same publication";
    subject.Publish(2);
    EXPECT_EQ(Take(), (Calls{"c2"}));
    EXPECT_EQ(subject.SubscriberCount(), 1u);
}

TEST_F(SubjectTest, SubscribingDuringAPublicationWaitsForTheNextAndNestedOnesSeeIt) {
    subject.Subscribe([&](const int& v) {
        calls.push_back("a" + std::to_string(v));
        // The nested Publish(2) calls this same handler again; without this return it would
        // subscribe and publish without end.
        if (v != 1) return;
        // Publish(1) gives a1, then the nested Publish(2) gives a2, b2 and late2, then the outer
        // one goes on with b1. There is no late1, because the outer publication keeps to the
        // subscribers it began with.
        subject.Subscribe(Note("late"));
        subject.Publish(2);  // a handler that writes the value again publishes inside this one
    });
    subject.Subscribe(Note("b"));
    subject.Publish(1);
    EXPECT_EQ(Take(), (Calls{"a1", "a2", "b2", "late2", "b1"}));
    subject.Publish(3);
    EXPECT_EQ(Take(), (Calls{"a3", "b3", "late3"}));
}

TEST_F(SubjectTest, AProcessWideSubjectOutlivesTheWorldsOfItsOwners) {
    static Subject<int> coins;  // like the player's coin subject
    {
        // The owner is never passed to Destroy; the end of its world alone has to remove the
        // subscription from the longer-lived subject.
        World level;
        Host& counter = level.CreateObject("coin counter").Add<Host>();
        coins.Subscribe(counter, Note("counter"));
        coins.Publish(5);
        EXPECT_EQ(Take(), (Calls{"counter5"}));
    }
    coins.Publish(6);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(coins.SubscriberCount(), 0u);

    Subscription outlived;
    {
        Subject<int> brief;
        outlived = brief.Subscribe(Note("x"));
    }
    outlived.Dispose();  // its subject is gone: nothing to do, nothing to crash
}

}  // namespace
}  // namespace platform
