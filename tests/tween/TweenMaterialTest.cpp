/*
 * Checks that a material tween swaps the renderer's shared material at once, with no time passing
 * between the call and the result. The fixture writes two materials into a content folder and
 * names them on the tween, and each test then activates the object to run the start step.
 */
#include "tween/TweenMaterial.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"

namespace gyre::testing {
namespace {

using platform::Color;

class TweenMaterialTest : public TestWorld {
protected:
    TweenMaterialTest() {
        content.Write("materials/Lit Red.json", R"({"color": [1, 0, 0, 1]})");
        content.Write("materials/Dim Grey.json", R"({"color": [0.3, 0.3, 0.3, 1]})");
        renderer = &host.Add<platform::MeshRenderer>();
        // Stays inactive until the test has chosen its start state; the tests activate it
        // themselves.
        host.SetActive(false);
        tween = &host.Add<TweenMaterial>();
        tween->valueIn.name = "Lit Red";
        tween->valueOut.name = "Dim Grey";
    }
    Color shown() const { return renderer->sharedMaterial().color; }

    // These initialisers run before the constructor's body, which already uses the folder and the
    // object.
    ContentFolder content;
    platform::SceneObject& host = world.CreateObject("Soldier");
    platform::MeshRenderer* renderer = nullptr;
    TweenMaterial* tween = nullptr;
};

TEST_F(TweenMaterialTest, SwapsAtOnceWithTheStateContract) {
    tween->startState = true;
    host.SetActive(true);
    Frames(1);
    EXPECT_EQ(shown(), (Color{1, 0, 0, 1}));
    tween->Out();
    EXPECT_FALSE(tween->State());
    EXPECT_EQ(shown(), (Color{0.3f, 0.3f, 0.3f, 1})) << "no animation";
    tween->Switch();
    EXPECT_EQ(shown(), (Color{1, 0, 0, 1}));
    tween->ForceOut();
    EXPECT_EQ(shown(), (Color{0.3f, 0.3f, 0.3f, 1}));
}

TEST_F(TweenMaterialTest, StartsWithTheOutMaterialWhenStartStateIsOut) {
    // The start state is left at its default, which is out.
    host.SetActive(true);
    Frames(1);
    EXPECT_FALSE(tween->State());
    EXPECT_EQ(shown(), (Color{0.3f, 0.3f, 0.3f, 1}));
}

}  // namespace
}  // namespace gyre::testing
