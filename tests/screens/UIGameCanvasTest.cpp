/*
 * Checks the UI root's shared instance and its mapping from world points to canvas points. The
 * fixture sets up a 1920x1080 screen, a camera at z -10 and a UIGame on the canvas, then runs a
 * frame before each test. Canvas points are measured from the middle of the rectangle, with x to
 * the right and y up.
 */
#include <gtest/gtest.h>

#include "../platform/ui/UiTestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "screens/UIGame.h"

namespace gyre::testing {
namespace {

class UIGameCanvasTest : public UiTestWorld {
protected:
    UIGameCanvasTest() {
        platform::Screen::Size(1920, 1080);
        platform::SceneObject& eye = world.CreateObject("Main Camera");
        eye.transform().position({0, 0, -10});
        camera = &eye.Add<platform::Camera>();
        game = &canvasObject->Add<UIGame>();
        Frames(1);
    }
    platform::Camera* camera = nullptr;
    UIGame* game = nullptr;
};

TEST_F(UIGameCanvasTest, InstanceIsTheLatestController) {
    EXPECT_EQ(UIGame::instance.get(), game);
    platform::SceneObject& other = world.CreateObject("Other Root");
    UIGame& next = other.Add<UIGame>();
    EXPECT_EQ(UIGame::instance.get(), &next);
}

TEST_F(UIGameCanvasTest, WorldToCanvasHasItsOriginInTheRectangleMiddle) {
    struct Case {
        platform::Vec2 viewport;
    };
    const Case cases[] = {{{0.5f, 0.5f}}, {{0.75f, 0.25f}}, {{0, 1}}, {{1, 0}}};
    const platform::Vec2 size = canvasObject->Get<platform::ui::RectTransform>()->size();
    // A canvas without size would make every expected point (0, 0) and the cases would tell
    // nothing apart.
    ASSERT_GT(size.x, 0);
    for (const Case& c : cases) {
        // The viewport point is turned into a world point 10 units in front of the camera and
        // mapped back. For (0.75, 0.25) the result must be a quarter of the width right of the
        // middle and a quarter of the height below it.
        const platform::Vec3 world = camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
        const platform::Vec2 point = game->WorldToCanvas(world);
        EXPECT_NEAR(point.x, (c.viewport.x - 0.5f) * size.x, 0.5f) << c.viewport.x;
        EXPECT_NEAR(point.y, (c.viewport.y - 0.5f) * size.y, 0.5f) << c.viewport.y;
    }
}

TEST_F(UIGameCanvasTest, WithoutACameraThePointIsTheMiddle) {
    // With its object inactive the camera no longer serves the mapping, which then falls back to
    // exactly (0, 0) for a point that is off centre.
    camera->object().SetActive(false);
    const platform::Vec2 point = game->WorldToCanvas({3, 4, 5});
    EXPECT_EQ(point, platform::Vec2(0, 0));
}

}  // namespace
}  // namespace gyre::testing
