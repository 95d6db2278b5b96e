#include "platform/render/Camera.h"

#include <gmock/gmock.h>

#include "TestWorld.h"
#include "platform/math/Rotation.h"
#include "platform/render/Screen.h"
#include "platform/math/Near.h"

namespace platform {
namespace {

class CameraTest : public gyre::testing::TestWorld {
protected:
    CameraTest() { Screen::Size(1280, 720); }
    ~CameraTest() override { Screen::Size(1280, 720); }

    Camera& MakeCamera(Vec3 position, Vec3 euler, const char* name = "Camera") {
        SceneObject& o = world.CreateObject(name);
        o.transform().position(position);
        o.transform().rotation(Euler(euler));
        return o.Add<Camera>();
    }
};

// Projecting a point and casting the screen ray back through its pixel finds the point again,
// for cameras turned and placed every which way and viewports that are not the whole screen.
TEST_F(CameraTest, ProjectedPointsLieOnTheirScreenRays) {
    struct Case {
        Vec3 position, euler, point;
        Vec4 rect;
        float fov;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 1, 1}, 60},
        {{0, 10, -20}, {30, 0, 0}, {3, 1, 4}, {0, 0, 1, 1}, 50},
        {{5, 2, 5}, {10, 135, 0}, {-4, 0, -6}, {0, 0, 1, 1}, 70},
        {{-3, 8, 1}, {60, -40, 15}, {-10, 0, 8}, {0, 0, 1, 1}, 40},
        {{0, 4, -10}, {15, 20, 0}, {2, 2, 3}, {0.5f, 0.25f, 0.5f, 0.5f}, 60},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.rect = c.rect;
        camera.fieldOfView = c.fov;
        const Vec3 screen = camera.WorldToScreenPoint(c.point);
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const float along = glm::dot(c.point - ray.origin, ray.direction);
        EXPECT_GT(along, 0) << "the point is in front";
        EXPECT_TRUE(Near(ray.GetPoint(along), c.point, 1e-3f)) << "camera at " << c.position.x << ", " << c.position.y;
        // The viewport's depth is the distance along the camera's forward axis.
        EXPECT_NEAR(camera.WorldToViewportPoint(c.point).z, glm::dot(c.point - c.position, camera.transform().forward()), 1e-4f);
        EXPECT_TRUE(Near(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(c.point)), c.point, 1e-3f));
        world.Destroy(camera.object());
        world.FlushDestroyed();
    }
}

TEST_F(CameraTest, ViewportRunsFromBottomLeftAndScreenFromTopLeft) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vec3 centre = camera.WorldToViewportPoint({0, 0, 5});
    EXPECT_TRUE(Near(centre, {0.5f, 0.5f, 5}));
    // Up and right of the centre reads as a larger viewport y and a smaller screen y.
    const Vec3 upRight = camera.WorldToViewportPoint({1, 1, 5});
    EXPECT_GT(upRight.x, 0.5f);
    EXPECT_GT(upRight.y, 0.5f);
    const Vec3 screen = camera.WorldToScreenPoint({1, 1, 5});
    EXPECT_GT(screen.x, 640);
    EXPECT_LT(screen.y, 360);
    // The top edge of the view is half the field of view above the axis.
    const float top = std::tan(30 * kDeg2Rad) * 5;
    EXPECT_NEAR(camera.WorldToViewportPoint({0, top, 5}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 5}).y, 0.0f, 1e-2f);
}

TEST_F(CameraTest, RayThroughTheScreenCentreIsTheForwardAxisFromTheNearPlane) {
    Camera& camera = MakeCamera({1, 2, 3}, {20, 50, 0});
    const Ray ray = camera.ScreenPointToRay({640, 360});
    EXPECT_TRUE(Near(ray.direction, camera.transform().forward(), 1e-5f));
    EXPECT_TRUE(Near(ray.origin, Vec3{1, 2, 3} + camera.transform().forward() * camera.nearClipPlane, 1e-5f));
}

TEST_F(CameraTest, AspectFollowsTheScreenAndTheViewport) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(camera.aspect(), 1280.0f / 720.0f, 1e-5f);
    camera.rect = {0, 0, 0.5f, 1};
    EXPECT_NEAR(camera.aspect(), 640.0f / 720.0f, 1e-5f);
    Screen::Size(1080, 1920);  // a phone held upright
    camera.rect = {0, 0, 1, 1};
    EXPECT_NEAR(camera.aspect(), 1080.0f / 1920.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheActiveCameraOfLowestDepth) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& back = MakeCamera({0, 0, 0}, {0, 0, 0}, "Back");
    Camera& front = MakeCamera({0, 0, 0}, {0, 0, 0}, "Front");
    back.depth = -1;
    EXPECT_EQ(Camera::main(world), &back);
    back.object().SetActive(false);
    EXPECT_EQ(Camera::main(world), &front);
    front.enabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace platform
