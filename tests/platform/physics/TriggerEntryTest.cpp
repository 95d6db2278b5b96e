// Trigger entries as components hear them: told once when a pair starts to overlap, to each side's
// collider object and body object, whatever shapes meet and wherever the trigger is (on its own,
// on a body, a bone of a figure), also when only one side has anything that hears, and from the
// next step on when something that hears comes to a pair that nothing heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/math/Rotation.h"

namespace gyre::testing {
namespace {

using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

// Hears entries as ContactRecorder does, one level further down: its OnTriggered comes from a base.
class InheritedRecorder : public ContactRecorder {};

// Its own OnTriggered in reach of everyone.
class OpenRecorder : public platform::Component {
public:
    std::vector<Collider*> triggers;
    void OnTriggered(Collider& other) override { triggers.push_back(&other); }
};

// Made from content by its registered name, as scenes and prefabs make components.
class ContentRecorder : public platform::Component {
public:
    std::vector<Collider*> triggers;

private:
    void OnTriggered(Collider& other) override { triggers.push_back(&other); }
};
const auto registered = platform::ComponentType<ContentRecorder>("TriggerEntryTest Recorder");

enum class Shape { Sphere, Box, Capsule };

const char* NameOf(Shape s) { return s == Shape::Sphere ? "sphere" : s == Shape::Box ? "box" : "capsule"; }

class TriggerEntryTest : public PhysicsScene {
protected:
    // Sphere of radius 0.5, box of 1 m, capsule upright 1.2 m tall of radius 0.3.
    static Collider& Give(SceneObject& o, Shape shape) {
        switch (shape) {
            case Shape::Sphere: {
                auto& c = o.Add<platform::SphereCollider>();
                c.radius(0.5f);
                return c;
            }
            case Shape::Box: {
                auto& c = o.Add<platform::BoxCollider>();
                c.size({1, 1, 1});
                return c;
            }
            case Shape::Capsule: {
                auto& c = o.Add<platform::CapsuleCollider>();
                c.radius(0.3f);
                c.height(1.2f);
                return c;
            }
        }
        return o.Add<platform::SphereCollider>();
    }
    SceneObject& Static(const char* name, Shape shape, Vec3 at, bool trigger) {
        SceneObject& o = world.CreateObject(name);
        o.layer(Layer("Default"));
        o.transform().position(at);
        Give(o, shape).isTrigger(trigger);
        return o;
    }
    // A kinematic body whose collider sits on a child object: the body's object and the
    // collider's are told apart.
    SceneObject& Carried(const char* name, Shape shape, Vec3 at, bool trigger, SceneObject** carrier = nullptr) {
        SceneObject& body = world.CreateObject(std::string(name) + " carrier");
        body.layer(Layer("Default"));
        body.transform().position(at);
        body.Add<Rigidbody>().isKinematic(true);
        SceneObject& o = world.CreateObject(name, &body.transform());
        o.layer(Layer("Default"));
        Give(o, shape).isTrigger(trigger);
        if (carrier) *carrier = &body;
        return o;
    }
    // Two kinematic bones joined as a living soldier's are, each with a trigger: one figure.
    SceneObject& Bones(Vec3 at, Shape shape, SceneObject*& upper, SceneObject*& lower) {
        SceneObject& root = world.CreateObject("Figure");
        root.transform().position(at);
        const auto bone = [&](const char* name, SceneObject& parent, Vec3 local) -> SceneObject& {
            SceneObject& o = world.CreateObject(name, &parent.transform());
            o.layer(Layer("Enemy"));
            o.transform().localPosition(local);
            auto& body = o.Add<Rigidbody>();
            body.isKinematic(true);
            body.mass(2);
            Give(o, shape).isTrigger(true);
            return o;
        };
        upper = &bone("Upper", root, {0, 0.3f, 0});
        lower = &bone("Lower", *upper, {0, -0.6f, 0});
        lower->Add<platform::HingeJoint>().connectedBody(upper->Get<Rigidbody>());
        return root;
    }
    static std::vector<Collider*> Once(const SceneObject& o) { return {o.Get<Collider>()}; }
};

TEST_F(TriggerEntryTest, EveryShapePairIsEnteredOnceOnEachSideThatHearsWhereverTheTriggerIs) {
    enum class Holder { OwnObject, Body, Figure };
    enum class Ear { Trigger, TriggersBody, Other, Both };
    struct Case {
        Shape trigger, other;
        Holder holder;
        Ear ear;
    };
    const std::vector<Case> cases = {
        {Shape::Sphere, Shape::Sphere, Holder::OwnObject, Ear::Trigger},
        {Shape::Sphere, Shape::Box, Holder::OwnObject, Ear::Other},
        {Shape::Sphere, Shape::Capsule, Holder::OwnObject, Ear::Both},
        {Shape::Box, Shape::Sphere, Holder::OwnObject, Ear::Other},
        {Shape::Box, Shape::Box, Holder::OwnObject, Ear::Trigger},
        {Shape::Box, Shape::Capsule, Holder::Body, Ear::TriggersBody},
        {Shape::Capsule, Shape::Sphere, Holder::Body, Ear::Other},
        {Shape::Capsule, Shape::Box, Holder::Body, Ear::Both},
        {Shape::Capsule, Shape::Capsule, Holder::OwnObject, Ear::Trigger},
        {Shape::Sphere, Shape::Box, Holder::Body, Ear::Trigger},
        {Shape::Box, Shape::Box, Holder::Figure, Ear::Trigger},
        {Shape::Capsule, Shape::Box, Holder::Figure, Ear::Other},
        {Shape::Sphere, Shape::Capsule, Holder::Figure, Ear::Both},
    };
    struct Placed {
        std::vector<SceneObject*> triggers;  // the trigger colliders' objects
        SceneObject* other = nullptr;
        std::vector<ContactRecorder*> triggerEars;  // one for each trigger, or none
        ContactRecorder* otherEar = nullptr;
    };
    std::vector<Placed> placed;
    std::vector<SceneObject*> movers;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Vec3 base{0, 0, 10.0f * static_cast<float>(i)};
        const Vec3 start = base + Vec3{-4, 0, 0};
        Placed p;
        SceneObject* carrier = nullptr;
        // The trigger stands still and the other passes through it, or the other way round.
        if (c.holder == Holder::OwnObject) {
            p.triggers = {&Static("Trigger", c.trigger, base, true)};
            p.other = &Carried("Other", c.other, start, false, &carrier);
            movers.push_back(carrier);
        } else if (c.holder == Holder::Body) {
            p.triggers = {&Carried("Trigger", c.trigger, start, true, &carrier)};
            p.other = &Static("Other", c.other, base, false);
            movers.push_back(carrier);
        } else {
            SceneObject *upper = nullptr, *lower = nullptr;
            movers.push_back(&Bones(start, c.trigger, upper, lower));
            p.triggers = {upper, lower};
            p.other = &Static("Other", c.other, base, false);
        }
        if (c.ear == Ear::Trigger || c.ear == Ear::Both) {
            for (SceneObject* t : p.triggers) p.triggerEars.push_back(&t->Add<ContactRecorder>());
        }
        if (c.ear == Ear::TriggersBody) p.triggerEars.push_back(&carrier->Add<ContactRecorder>());
        if (c.ear == Ear::Other || c.ear == Ear::Both) p.otherEar = &p.other->Add<ContactRecorder>();
        placed.push_back(p);
    }
    for (int i = 0; i < 80; ++i) {
        for (SceneObject* m : movers) m->transform().Translate({0.1f, 0, 0});
        Frames(1);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Placed& p = placed[i];
        SCOPED_TRACE(std::string(NameOf(c.trigger)) + " trigger, " + NameOf(c.other) + ", holder " +
                     std::to_string(static_cast<int>(c.holder)) + ", ear " + std::to_string(static_cast<int>(c.ear)));
        EXPECT_GT(movers[i]->transform().position().x, 3.5f);
        for (const ContactRecorder* ear : p.triggerEars) {
            EXPECT_EQ(ear->triggers, Once(*p.other));
            EXPECT_TRUE(ear->contacts.empty());
        }
        if (p.otherEar) {
            std::vector<Collider*> expected;
            for (const SceneObject* t : p.triggers) expected.push_back(t->Get<Collider>());
            std::vector<Collider*> heard = p.otherEar->triggers;
            std::sort(heard.begin(), heard.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(heard, expected);
            EXPECT_TRUE(p.otherEar->contacts.empty());
        }
    }
}

// A pair whose shapes just overlap is entered; one just apart is not. Each side hears alone.
TEST_F(TriggerEntryTest, ShapesThatGrazeAreEnteredAndShapesJustApartAreNot) {
    struct Case {
        Shape trigger, other;
        Vec3 direction;  // from the trigger to the other
        float touching;  // the centres' distance at which the surfaces meet
        float yaw;       // the trigger's turn about y, degrees
        bool triggerHears;
    };
    const std::vector<Case> cases = {
        {Shape::Sphere, Shape::Sphere, {1, 0, 0}, 1.0f, 0, true},
        {Shape::Sphere, Shape::Box, {1, 0, 0}, 1.0f, 0, false},
        {Shape::Box, Shape::Sphere, {0, 1, 0}, 1.0f, 0, true},
        {Shape::Box, Shape::Sphere, {1, 0, 0}, 0.5f * std::sqrt(2.0f) + 0.5f, 45, false},  // at a corner
        {Shape::Box, Shape::Box, {0, 0, 1}, 1.0f, 0, true},
        {Shape::Capsule, Shape::Sphere, {1, 0, 0}, 0.8f, 0, false},  // its side
        {Shape::Capsule, Shape::Sphere, {0, 1, 0}, 1.1f, 0, true},   // its end
        {Shape::Capsule, Shape::Capsule, {0, 0, 1}, 0.6f, 0, true},
        {Shape::Box, Shape::Capsule, {0, -1, 0}, 1.1f, 0, false},
    };
    struct Placed {
        SceneObject* trigger;
        SceneObject* graze;
        SceneObject* apart;
        ContactRecorder* grazeEar;
        ContactRecorder* apartEar;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Two triggers side by side, one with a neighbour just inside its reach, one just outside.
        Placed p{};
        const Vec3 at[2] = {{0, 0, 10.0f * static_cast<float>(i)}, {20, 0, 10.0f * static_cast<float>(i)}};
        SceneObject* triggers[2];
        SceneObject* others[2];
        for (int k = 0; k < 2; ++k) {
            triggers[k] = &Static("Trigger", c.trigger, at[k], true);
            triggers[k]->transform().rotation(platform::Euler(0, c.yaw, 0));
            const float distance = c.touching + (k == 0 ? -0.02f : 0.02f);
            others[k] = &Carried("Other", c.other, at[k] + c.direction * distance, false);
        }
        p.trigger = triggers[0];
        p.graze = others[0];
        p.apart = others[1];
        p.grazeEar = &(c.triggerHears ? *triggers[0] : *others[0]).Add<ContactRecorder>();
        p.apartEar = &(c.triggerHears ? *triggers[1] : *others[1]).Add<ContactRecorder>();
        placed.push_back(p);
    }
    Frames(3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Placed& p = placed[i];
        SCOPED_TRACE(std::string(NameOf(c.trigger)) + " trigger, " + NameOf(c.other) + " case " + std::to_string(i));
        EXPECT_EQ(p.grazeEar->triggers, Once(c.triggerHears ? *p.graze : *p.trigger));
        EXPECT_TRUE(p.apartEar->triggers.empty());
    }
}

// What may hear an object's trigger entries, kept as components come and go.
TEST_F(TriggerEntryTest, AnObjectHearsTriggersWhileAComponentOnItHasAnOnTriggeredOfItsOwn) {
    using Adder = std::function<platform::Component&(SceneObject&)>;
    struct Case {
        const char* name;
        Adder add;
        bool hears;
    };
    const std::vector<Case> cases = {
        {"a body", [](SceneObject& o) -> platform::Component& { return o.Add<Rigidbody>(); }, false},
        {"a collider", [](SceneObject& o) -> platform::Component& { return o.Add<platform::BoxCollider>(); }, false},
        {"an override of its own", [](SceneObject& o) -> platform::Component& { return o.Add<ContactRecorder>(); }, true},
        {"a public override", [](SceneObject& o) -> platform::Component& { return o.Add<OpenRecorder>(); }, true},
        {"an override from its base", [](SceneObject& o) -> platform::Component& { return o.Add<InheritedRecorder>(); },
         true},
        {"made from content",
         [](SceneObject& o) -> platform::Component& {
             return o.AddComponent(platform::ComponentRegistry::Find("TriggerEntryTest Recorder")->create());
         },
         true},
        {"made without knowing its type",  // counted as hearing: it may
         [](SceneObject& o) -> platform::Component& { return o.AddComponent(std::make_unique<platform::SphereCollider>()); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = world.CreateObject(c.name);
        o.Add<platform::SphereCollider>();
        EXPECT_FALSE(o.HearsTriggers());
        platform::Component& added = c.add(o);
        EXPECT_EQ(o.HearsTriggers(), c.hears);
        world.Destroy(added);
        Frames(1);
        EXPECT_FALSE(o.HearsTriggers());
    }
}

// A listener that comes to a pair already overlapping: heard from the next step when nothing on
// either side heard it before; not entered again when the other side already heard it.
TEST_F(TriggerEntryTest, AListenerAddedWhileOverlappingHearsFromTheNextStepOn) {
    enum class Where { Trigger, TriggersBody, Other, TriggerWithOtherHearing };
    using Adder = std::function<const std::vector<Collider*>*(SceneObject&)>;
    const Adder recorder = [](SceneObject& o) { return &o.Add<ContactRecorder>().triggers; };
    const Adder fromContent = [](SceneObject& o) {
        auto& made = o.AddComponent(platform::ComponentRegistry::Find("TriggerEntryTest Recorder")->create());
        return &static_cast<ContentRecorder&>(made).triggers;
    };
    struct Case {
        const char* name;
        Where where;
        Adder add;
    };
    const std::vector<Case> cases = {
        {"on the trigger", Where::Trigger, recorder},
        {"on the trigger's body", Where::TriggersBody, recorder},
        {"on the other, made from content", Where::Other, fromContent},
        {"on the trigger, the other hearing", Where::TriggerWithOtherHearing, recorder},
    };
    struct Placed {
        SceneObject* trigger;
        SceneObject* carrier;
        SceneObject* other;
        ContactRecorder* otherEar = nullptr;
        const std::vector<Collider*>* heard = nullptr;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Vec3 base{0, 0, 10.0f * static_cast<float>(i)};
        Placed p{};
        p.trigger = &Carried("Trigger", Shape::Sphere, base, true, &p.carrier);
        p.other = &Static("Other", Shape::Box, base + Vec3{0.8f, 0, 0}, false);
        if (cases[i].where == Where::TriggerWithOtherHearing) p.otherEar = &p.other->Add<ContactRecorder>();
        placed.push_back(p);
    }
    Frames(5);  // overlapping, and nothing of theirs moves
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Placed& p = placed[i];
        const Where where = cases[i].where;
        SceneObject& to = where == Where::TriggersBody ? *p.carrier : where == Where::Other ? *p.other : *p.trigger;
        p.heard = cases[i].add(to);
    }
    Frames(1);
    // What the new listener hears: the side across from where it is.
    const auto expected = [&](std::size_t i, std::size_t times) {
        const Placed& p = placed[i];
        return std::vector<Collider*>(times, (cases[i].where == Where::Other ? p.trigger : p.other)->Get<Collider>());
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Placed& p = placed[i];
        const bool wasHeard = cases[i].where == Where::TriggerWithOtherHearing;
        EXPECT_EQ(*p.heard, expected(i, wasHeard ? 0 : 1));
        if (p.otherEar) {
            EXPECT_EQ(p.otherEar->triggers, Once(*p.trigger));
        }
    }
    Frames(5);  // told once only
    for (Placed& p : placed) p.carrier->transform().Translate({-3, 0, 0});
    Frames(2);
    for (Placed& p : placed) p.carrier->transform().Translate({3, 0, 0});
    Frames(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Placed& p = placed[i];
        const bool wasHeard = cases[i].where == Where::TriggerWithOtherHearing;
        EXPECT_EQ(*p.heard, expected(i, wasHeard ? 1 : 2));  // out and back in: entered again
        if (p.otherEar) {
            EXPECT_EQ(p.otherEar->triggers, std::vector<Collider*>(2, p.trigger->Get<Collider>()));
        }
    }
}

}  // namespace
}  // namespace gyre::testing
