/*
 * Checks how virtual cameras and impulses reach the main camera's transform. Each test sets up
 * objects, runs frames and then reads the camera, because the placing happens as frames run and
 * not when a field is set. One virtual camera is chosen by priority and then by latest activation,
 * and its pose can come from objects it follows and looks at. A shake is added on top, or on the
 * camera's own pose when there is no virtual camera.
 */
#include "platform/render/VirtualCameraBrain.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/math/Near.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/VirtualCamera.h"

namespace platform {
namespace {

class VirtualCameraBrainTest : public gyre::testing::TestWorld {
protected:
    VirtualCameraBrainTest() { camera = &world.CreateObject("Main Camera").Add<Camera>(); }

    // With the default priority cameras tie, which leaves the order of activation to decide.
    VirtualCamera& Vcam(const char* name, Vec3 at, int priority = 10) {
        SceneObject& o = world.CreateObject(name);
        o.transform().position(at);
        auto& vcam = o.Add<VirtualCamera>();
        vcam.priority = priority;
        return vcam;
    }

    // Belongs to the world, through the object created in the constructor.
    Camera* camera = nullptr;
};

TEST_F(VirtualCameraBrainTest, ActiveVirtualCameraPlacesTheMainCamera) {
    VirtualCamera& overview = Vcam("Overview", {0, 10, -10});
    overview.transform().rotation(Euler(30, 0, 0));
    overview.fieldOfView = 45;
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().position(), {0, 10, -10}));
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), Euler(30, 0, 0)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
}

TEST_F(VirtualCameraBrainTest, HighestPriorityWinsThenTheNewestActivated) {
    VirtualCamera& a = Vcam("A", {1, 0, 0});
    VirtualCamera& b = Vcam("B", {2, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().position(), {2, 0, 0})) << "equal priority: the newer";
    a.object().SetActive(false);
    a.object().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().position(), {1, 0, 0})) << "reactivated: newest again";
    b.priority = 20;
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().position(), {2, 0, 0}));
    // B still has priority 20, but an inactive camera does not compete, so A wins with 10.
    b.object().SetActive(false);
    Frames(1);
    EXPECT_TRUE(Near(camera->transform().position(), {1, 0, 0}));
    EXPECT_EQ(world.Service<VirtualCameraBrain>().Active(), &a);
}

TEST_F(VirtualCameraBrainTest, FollowAndLookAtMoveTheVirtualCamera) {
    SceneObject& plane = world.CreateObject("Plane");
    SceneObject& target = world.CreateObject("Target");
    target.transform().position({0, 0, 20});
    VirtualCamera& chase = Vcam("Chase", {0, 0, 0});
    chase.follow = plane;
    chase.followOffset = {0, 5, -10};
    chase.lookAt = target;
    plane.transform().position({3, 10, 0});
    Frames(1);
    // The plane's (3, 10, 0) plus the offset (0, 5, -10). From there the target at (0, 0, 20) lies
    // along (-3, -15, 30), the direction expected below.
    EXPECT_TRUE(Near(camera->transform().position(), {3, 15, -10}));
    EXPECT_TRUE(Near(camera->transform().forward(), glm::normalize(Vec3{-3, -15, 30}), 1e-5f));
}

TEST_F(VirtualCameraBrainTest, ImpulseShakesThenDiesAwayAndLeavesTheCameraWhereItWas) {
    camera->transform().position({4, 5, 6});
    const Quat rest = Euler(10, 20, 0);
    camera->transform().rotation(rest);
    SceneObject& blast = world.CreateObject("Blast");
    auto& source = blast.Add<ImpulseSource>();
    source.amplitude = 0.5f;
    source.duration = 0.5f;
    source.GenerateImpulse();
    // Keeps the largest movement over a stretch of frames, since a shaking camera can pass close
    // to its resting place in any single frame.
    float early = 0, late = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float moved = glm::length(camera->transform().position() - Vec3{4, 5, 6});
        if (frame < 10) early = std::max(early, moved);  // the first third of its half second
        if (frame >= 20) late = std::max(late, moved);   // the last third
    }
    EXPECT_GT(early, 0.05f) << "it shakes";
    EXPECT_LT(late, early * 0.3f) << "and dies away";
    EXPECT_EQ(world.Service<VirtualCameraBrain>().activeImpulses(), 0);
    // No virtual camera sets the pose again here, so an offset left in the transform would still
    // show now, or build up from frame to frame.
    EXPECT_TRUE(Near(camera->transform().position(), {4, 5, 6}, 1e-4f)) << "no drift once it is over";
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), rest, 1e-2f));
}

TEST_F(VirtualCameraBrainTest, ShakeRidesOnTopOfTheVirtualCamera) {
    Vcam("Overview", {0, 10, 0});
    world.CreateObject("Blast").Add<ImpulseSource>().GenerateImpulse(2.0f);
    Frames(3);
    // Read after the same frames as the camera, so it is the offset in the current pose. It must
    // not be zero, or the sum below would hold without any shake.
    const Vec3 offset = world.Service<VirtualCameraBrain>().shakeOffset();
    EXPECT_GT(glm::length(offset), 0);
    EXPECT_TRUE(Near(camera->transform().position(), Vec3{0, 10, 0} + offset, 1e-5f));
}

}  // namespace
}  // namespace platform
