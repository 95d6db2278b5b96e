/*
 * Checks how the debris area clears itself: on a timer it picks a child piece and removes it if it
 * is at rest, one at a time. The tests step single frames and recognise an attempt by tickTimer
 * falling back to zero, then compare attempts with the number of children left.
 */
#include "combat/destructibles/DebrisArea.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace gyre::testing {
namespace {

class DebrisAreaTest : public TestWorld {
protected:
    DebrisAreaTest() : area(world.CreateObject("Debris Area").Add<DebrisArea>()) { world.Service<platform::PhysicsWorld>(); }

    // A floating piece: at rest (asleep) or drifting at 1 unit per second.
    platform::SceneObject& Piece(int index, bool resting) {
        // Gravity is off so that nothing pulls a resting piece down and wakes it, and the pieces
        // stand 3 units apart.
        platform::SceneObject& o = world.CreateObject("Piece " + std::to_string(index), &area.transform());
        o.transform().position({static_cast<float>(index) * 3, 0, 0});
        o.Add<platform::BoxCollider>();
        auto& body = o.Add<platform::Rigidbody>();
        body.useGravity(false);
        if (resting) {
            body.Sleep();
        } else {
            body.drag(0);
            body.velocity({0, 0, 1});
        }
        return o;
    }
    std::size_t Left() const { return area.transform().childCount(); }

    DebrisArea& area;
};

TEST_F(DebrisAreaTest, RemovesAtMostOneRestingPiecePerTickAndEmptiesInTheEnd) {
    for (int i = 0; i < 10; ++i) Piece(i, true);
    int attempts = 0;
    std::size_t before = Left();
    // The cap of 1800 frames, 30 seconds, ends the loop if the area never empties.
    for (int frame = 0; frame < 60 * 30 && Left() > 0; ++frame) {
        const float timer = area.tickTimer;
        Frames(1);
        // A timer that was above zero and is now exactly zero was reset in this frame. A frame
        // without such a reset may remove nothing.
        const bool attempted = area.tickTimer == 0 && timer > 0;
        attempts += attempted ? 1 : 0;
        ASSERT_LE(before - Left(), attempted ? 1u : 0u) << "frame " << frame;
        before = Left();
    }
    EXPECT_EQ(Left(), 0u);
    EXPECT_GE(attempts, 10);
    EXPECT_GE(world.time().time(), 10 * 0.5);  // about two a second at most
}

TEST_F(DebrisAreaTest, TenRestingPiecesOutlastFourAndAHalfSeconds) {
    for (int i = 0; i < 10; ++i) Piece(i, true);
    // Resting pieces: every attempt takes the one it picked, and 4.5 s hold fewer than ten.
    std::size_t attempts = 0;
    for (int frame = 0; frame < 270; ++frame) {
        const float timer = area.tickTimer;
        Frames(1);
        attempts += area.tickTimer == 0 && timer > 0 ? 1 : 0;
    }
    EXPECT_LT(attempts, 10u);
    // With no moving pieces no attempt is wasted, so 10 pieces after 8 attempts would leave 2.
    EXPECT_EQ(Left(), 10u - attempts);
    EXPECT_GE(Left(), 1u);
}

TEST_F(DebrisAreaTest, AMovingPieceIsNeverRemovedEvenWhenPicked) {
    platform::SceneObject& rolling = Piece(0, false);
    Seconds(5);
    EXPECT_EQ(Left(), 1u);
    EXPECT_FALSE(rolling.IsDestroying());
}

TEST_F(DebrisAreaTest, AnEmptyAreaSkipsItsAttempt) {
    // Called directly with no children, the attempt must return without picking one.
    area.GC();
    Seconds(1);
    EXPECT_EQ(Left(), 0u);
    EXPECT_LT(area.tickTimer, area.tick);
}

}  // namespace
}  // namespace gyre::testing
