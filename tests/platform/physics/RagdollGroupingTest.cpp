// Which bodies make one ragdoll, as figures come, die, lose pieces and go one body or joint at a time.
#include <gtest/gtest.h>

#include <map>

#include "PhysicsTestScene.h"
#include "platform/time/Random.h"
#include "platform/physics/FixedJoint.h"

namespace gyre::testing {
namespace {

using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;

class RagdollGroupingTest : public PhysicsScene {
protected:
    // A body with a box on it, floating where it is put.
    Rigidbody& Body(const char* name, SceneObject* parent, Vec3 at) {
        SceneObject& o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.transform().position(at);
        o.Add<platform::BoxCollider>().size({0.5f, 0.5f, 0.5f});
        auto& body = o.Add<Rigidbody>();
        body.useGravity(false);
        bodies.push_back(&body);
        return body;
    }
    platform::FixedJoint& Joint(Rigidbody& from, Rigidbody& to) {
        auto& joint = from.object().Add<platform::FixedJoint>();
        joint.connectedBody(&to);
        joints.push_back(&joint);
        return joint;
    }

    static bool InSimulation(const platform::Component& c) { return c.isActiveAndEnabled(); }

    // The ragdolls as the scene stands, worked out here the plain way: bodies held by joints whose
    // sides do not collide, and bodies carried under another body, are one.
    std::map<const Rigidbody*, const Rigidbody*> Expected() const {
        std::map<const Rigidbody*, const Rigidbody*> root;
        for (const Rigidbody* b : bodies) {
            if (InSimulation(*b)) root[b] = b;
        }
        const auto find = [&](const Rigidbody* b) {
            while (root[b] != b) b = root[b];
            return b;
        };
        const auto unite = [&](const Rigidbody* x, const Rigidbody* y) { root[find(x)] = find(y); };
        for (const platform::Joint* j : joints) {
            const Rigidbody* own = j->object().Get<Rigidbody>();
            const Rigidbody* other = j->connectedBody();
            if (!InSimulation(*j) || j->enableCollision() || !own || !other) continue;
            if (root.count(own) && root.count(other)) unite(own, other);
        }
        for (const Rigidbody* b : bodies) {
            if (!root.count(b)) continue;
            for (const SceneObject* o = b->object().parent(); o; o = o->parent()) {
                const Rigidbody* carrier = o->Get<Rigidbody>();
                if (!carrier || !root.count(carrier)) continue;
                unite(carrier, b);
                break;
            }
        }
        std::map<const Rigidbody*, const Rigidbody*> result;
        for (const auto& entry : root) result[entry.first] = find(entry.first);
        return result;
    }

    void ExpectGroupedAsTheSceneStands() {
        Frames(2);  // a physics step at least
        const auto expected = Expected();
        for (const auto& [a, ra] : expected) {
            for (const auto& [b, rb] : expected) {
                if (a >= b) continue;
                EXPECT_EQ(platform::PhysicsWorld::SameRagdoll(*a, *b), ra == rb)
                    << a->object().name() << " and " << b->object().name();
            }
        }
    }

    std::vector<Rigidbody*> bodies;
    std::vector<platform::Joint*> joints;
};

TEST_F(RagdollGroupingTest, PartsOfOneFigureNeverMeetAsItIsBuiltBrokenAndMendedPieceByPiece) {
    // Four overlapping boxes (all but the head and the arm): joined, they pass through each other;
    // apart, they meet.
    Rigidbody& pelvis = Body("Pelvis", nullptr, {0, 2.3f, 0});
    Rigidbody& chest = Body("Chest", nullptr, {0, 2, 0});
    Rigidbody& head = Body("Head", nullptr, {0.3f, 2, 0});
    Rigidbody& arm = Body("Arm", nullptr, {-0.3f, 2, 0});
    Joint(chest, pelvis);
    Joint(head, chest);
    Joint(arm, chest);
    std::map<const Rigidbody*, ContactRecorder*> heard;
    for (Rigidbody* b : bodies) {
        heard[b] = &b->object().Add<ContactRecorder>();
        b->object().SetActive(false);
    }
    const auto met = [&](const Rigidbody& a, const Rigidbody& b) {
        for (const platform::Collider* c : heard.at(&a)->contacts) {
            if (c->attachedRigidbody() == &b) return true;
        }
        return false;
    };
    // The head and arm come (and are simulated) before the chest their joints hold them to, the
    // pelvis last.
    head.object().SetActive(true);
    arm.object().SetActive(true);
    ExpectGroupedAsTheSceneStands();
    for (Rigidbody* b : {&chest, &pelvis}) {
        b->object().SetActive(true);
        ExpectGroupedAsTheSceneStands();
    }
    Frames(3);
    for (Rigidbody* a : bodies) {
        for (Rigidbody* b : bodies) EXPECT_FALSE(met(*a, *b)) << a->object().name() << " met " << b->object().name();
    }
    EXPECT_TRUE(platform::PhysicsWorld::SameRagdoll(head, pelvis));

    // The chest goes: the head and the arm are on their own, and they and the pelvis meet once
    // they move.
    chest.object().SetActive(false);
    ExpectGroupedAsTheSceneStands();
    for (Rigidbody* b : {&head, &arm}) b->object().transform().position(b->object().transform().position() + Vec3{0, 0.2f, 0});
    Frames(2);
    EXPECT_FALSE(platform::PhysicsWorld::SameRagdoll(head, pelvis));
    EXPECT_TRUE(met(head, pelvis) || met(pelvis, head));
    EXPECT_TRUE(met(arm, pelvis) || met(pelvis, arm));

    // Back, at another place: one figure again, and its parts meet no more.
    chest.object().transform().position({0, 6, 0});
    chest.object().SetActive(true);
    ExpectGroupedAsTheSceneStands();
    EXPECT_TRUE(platform::PhysicsWorld::SameRagdoll(head, pelvis));
    EXPECT_TRUE(platform::PhysicsWorld::SameRagdoll(arm, chest));
}

TEST_F(RagdollGroupingTest, GroupingFollowsEveryJoinLeaveAndMoveInAnyOrder) {
    // Two figures of joined bodies, a helmet carried under a head through a plain holder, a rifle
    // held by a joint that lets its sides collide, and a loose crate.
    Rigidbody& pelvis = Body("Pelvis", nullptr, {0, 1, 0});
    Rigidbody& spine = Body("Spine", &pelvis.object(), {0, 1.5f, 0});
    Rigidbody& head = Body("Head", nullptr, {0, 2, 0});
    SceneObject& holder = world.CreateObject("Holder", &head.object().transform());
    Rigidbody& helmet = Body("Helmet", &holder, {0, 2.2f, 0});
    Rigidbody& other = Body("Other Pelvis", nullptr, {3, 1, 0});
    Rigidbody& otherHead = Body("Other Head", nullptr, {3, 2, 0});
    Rigidbody& rifle = Body("Rifle", nullptr, {1, 1, 0});
    Rigidbody& crate = Body("Crate", nullptr, {-3, 1, 0});
    Joint(head, spine);
    Joint(otherHead, other);
    Joint(rifle, head).enableCollision(true);
    platform::Joint& neck = Joint(helmet, otherHead);  // a second hold on the helmet, off at first
    neck.enabled(false);
    ExpectGroupedAsTheSceneStands();

    platform::Random random;
    random.Seed(19);
    std::vector<platform::Component*> switches(bodies.begin(), bodies.end());
    switches.insert(switches.end(), joints.begin(), joints.end());
    SceneObject* places[] = {nullptr, &holder, &pelvis.object(), &other.object(), &crate.object()};
    for (int round = 0; round < 160; ++round) {
        SCOPED_TRACE(round);
        // A few changes between steps, as a frame of play makes them.
        const int changes = random.Range(1, 4);
        for (int i = 0; i < changes; ++i) {
            const float pick = random.Value();
            if (pick < 0.45f) {
                platform::Component& c = *switches[static_cast<std::size_t>(random.Range(0, static_cast<int>(switches.size())))];
                c.enabled(!c.enabled());
            } else if (pick < 0.6f) {
                SceneObject& o = bodies[static_cast<std::size_t>(random.Range(0, static_cast<int>(bodies.size())))]->object();
                o.SetActive(!o.activeSelf());
            } else if (pick < 0.85f) {
                // The helmet or the spine knocked to another carrier, or off to lie alone.
                SceneObject& moved = random.Value() < 0.5f ? helmet.object() : spine.object();
                SceneObject* to = places[random.Range(0, 5)];
                if (to != &moved && !(to && to->transform().parent() == &moved.transform())) {
                    moved.transform().SetParent(to ? &to->transform() : nullptr);
                }
            } else {
                neck.enableCollision(!neck.enableCollision());
            }
        }
        ExpectGroupedAsTheSceneStands();
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace gyre::testing
