/*
 * Compares the world pose a Transform reports with one worked out again from the local poses of
 * its parent chain. A table of changes to the leaf, its ancestors and its place in the hierarchy
 * is applied one after another to the same four objects. The pose is read before each change and
 * compared after it, so a kept value that was not renewed shows up as a difference.
 */
#include "platform/scene/Transform.h"

#include <functional>
#include <string>

#include "platform/math/Near.h"
#include "platform/math/Matrix.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// The world pose from the local poses up the chain, worked out here from nothing each time.
Mat4 ChainMatrix(const Transform& t) {
    // The parent's matrix stands on the left, so a point goes through the object's own pose first
    // and then through each ancestor's. A root has no parent and ends the recursion.
    const Mat4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}
// Multiplies the local rotations alone instead of taking the rotation from the matrix, where the
// uneven scale given to the top would distort it.
Quat ChainRotation(const Transform& t) { return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation(); }

// A pose read once is kept until something in its chain changes; every kind of change is followed.
TEST(TransformTest, TheWorldPoseFollowsEveryChangeUpItsChain) {
    World world;
    Transform& top = world.CreateObject("Top").transform();
    Transform& middle = world.CreateObject("Middle", &top).transform();
    Transform& leaf = world.CreateObject("Leaf", &middle).transform();
    Transform& other = world.CreateObject("Other").transform();
    top.position({1, 2, 3});
    middle.localPosition({0, 1, 2});
    leaf.localPosition({0.5f, 0, 1});
    other.position({-4, 0, 0});
    other.rotation(Euler(0, 45, 0));

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up, so each row starts from the poses left by those above it. SetParent with
    // false keeps the local pose and lets the world pose jump; without that argument it keeps the
    // place in the world.
    const Change changes[] = {
        {"nothing", [] {}},
        {"its own place", [&] { leaf.localPosition({2, -1, 0}); }},
        {"its own turn", [&] { leaf.localRotation(Euler(10, 20, 30)); }},
        {"its parent's turn", [&] { middle.localRotation(Euler(0, 90, 0)); }},
        {"the top's scale", [&] { top.localScale({2, 1, 0.5f}); }},
        {"the top's world place", [&] { top.position({-3, 0, 7}); }},
        {"the parent moved under another", [&] { middle.SetParent(&other, false); }},
        {"itself moved to the top, keeping its pose", [&] { leaf.SetParent(&top); }},
        {"itself made a root", [&] { leaf.SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Read before the change, so a kept pose would be stale after it.
        (void)leaf.localToWorldMatrix();
        (void)leaf.rotation();
        (void)leaf.position();
        const Vec3 before = leaf.position();
        change.apply();
        // Worked out after the change and from local poses only, so a stale world pose cannot slip
        // into the expected value.
        const Mat4 expected = ChainMatrix(leaf);
        const Mat4 got = leaf.localToWorldMatrix();
        // The first three columns hold the axes with their scale and the last holds the position.
        // The fourth component of each is dropped for the comparison.
        for (int col = 0; col < 4; ++col) EXPECT_TRUE(Near(Vec3(got[col]), Vec3(expected[col]), 1e-4f)) << "column " << col;
        EXPECT_TRUE(Near(leaf.position(), Vec3(expected[3]), 1e-4f));
        EXPECT_TRUE(SameRotation(leaf.rotation(), ChainRotation(leaf)));
        // The 1 in the fourth component makes the translation count, as it must for a point.
        EXPECT_TRUE(Near(leaf.TransformPoint({1, 0, 0}), Vec3(expected * Vec4(1, 0, 0, 1)), 1e-4f));
        // The check is chosen by the text of the row's name, so renaming that row would silently
        // turn it off. Other changes may move the leaf, so before means nothing for them.
        if (std::string(change.name).find("keeping its pose") != std::string::npos) {
            EXPECT_TRUE(Near(leaf.position(), before, 1e-4f));
        }
    }
}

}  // namespace
}  // namespace platform
