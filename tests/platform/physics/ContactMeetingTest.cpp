// Contacts as pairs sleep, wake, part and meet again: each new meeting is told once, a pair that
// stays in touch through a nap or a jolt is not told again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsTestScene.h"

namespace gyre::testing {
namespace {

using platform::Collider;
using platform::Rigidbody;
using platform::Vec3;

class ContactMeetingTest : public PhysicsScene {
protected:
    static long Told(const ContactRecorder& r, const Collider& other) {
        return std::count(r.contacts.begin(), r.contacts.end(), &other);
    }
};

TEST_F(ContactMeetingTest, EachMeetingIsToldOnceThroughSleepWakeAndParting) {
    Collider& ground = *Ground().Get<Collider>();
    platform::SceneObject& lowerObject = Box("Lower", {0, 0.6f, 0}, {1, 1, 1}, "Debris");
    Rigidbody& lower = lowerObject.Add<Rigidbody>();
    auto& lowerHeard = lowerObject.Add<ContactRecorder>();
    platform::SceneObject& upperObject = Box("Upper", {0, 1.8f, 0}, {1, 1, 1}, "Debris");
    Rigidbody& upper = upperObject.Add<Rigidbody>();
    auto& upperHeard = upperObject.Add<ContactRecorder>();
    Collider& lowerCollider = *lowerObject.Get<Collider>();
    Collider& upperCollider = *upperObject.Get<Collider>();
    Collider* shot = nullptr;

    // New meetings told in each step. A tumbling crate parts and meets the ground and the shot
    // again and again: there each is told at least once.
    struct Step {
        std::string what;
        std::function<void()> act;
        float seconds;
        bool atRest;  // nothing simulated at the end
        bool exact;
        long lowerOnGround, stacked, upperOnGround, upperShot;
    };
    const Step steps[] = {
        {"fall onto each other", [] {}, 3, true, true, 1, 1, 0, 0},
        {"asleep", [] {}, 2, true, true, 0, 0, 0, 0},
        {"woken in place", [&] { upper.WakeUp(); lower.WakeUp(); }, 3, true, true, 0, 0, 0, 0},
        {"lifted and dropped again", [&] { upper.transform().position(upper.transform().position() + Vec3{0, 1.5f, 0}); }, 3,
         true, true, 0, 1, 0, 0},
        {"shot off the stack",
         [&] {
             platform::SceneObject& ball = Ball("Shot", upper.transform().position() + Vec3{-3, 0, 0}, 0.15f);
             auto& body = ball.Add<Rigidbody>();
             body.mass(1);
             body.velocity({12, 0, 0});
             shot = ball.Get<Collider>();
             upper.WakeUp();  // as a hit wakes what it strikes
         },
         4, false, false, 0, 0, 1, 1},
        {"lying where it fell", [] {}, 3, false, true, 0, 0, 0, 0},
        {"put back on the stack",
         [&] { upper.transform().position(lower.transform().position() + Vec3{0, 1.2f, 0}); upper.WakeUp(); }, 3, false, true, 0,
         1, 0, 0},
    };
    long lowerOnGround = 0, stackedForLower = 0, stackedForUpper = 0, upperOnGround = 0, upperShot = 0;
    const auto expect = [](const Step& s, long told, long before, long expected) {
        if (s.exact) {
            EXPECT_EQ(told - before, expected);
        } else if (expected > 0) {
            EXPECT_GE(told - before, expected);
        }
        return told;
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Seconds(s.seconds);
        if (s.atRest) {
            EXPECT_EQ(physics().SimulatedBodyCount(), 0u);
        }
        lowerOnGround = expect(s, Told(lowerHeard, ground), lowerOnGround, s.lowerOnGround);
        // Both sides hear each meeting.
        stackedForLower = expect(s, Told(lowerHeard, upperCollider), stackedForLower, s.stacked);
        stackedForUpper = expect(s, Told(upperHeard, lowerCollider), stackedForUpper, s.stacked);
        upperOnGround = expect(s, Told(upperHeard, ground), upperOnGround, s.upperOnGround);
        upperShot = expect(s, shot ? Told(upperHeard, *shot) : 0, upperShot, s.upperShot);
    }
    EXPECT_EQ(stackedForLower, stackedForUpper);
}

}  // namespace
}  // namespace gyre::testing
