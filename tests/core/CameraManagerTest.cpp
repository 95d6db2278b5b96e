/*
 * Puts three virtual cameras into a test world and checks that the camera manager keeps the one
 * named by curVCamName active, both at startup and after a switch by name. The list and the
 * starting name are filled in before any frame runs, so each test first runs one frame to let the
 * manager start, then reads the result by list index.
 */
#include "core/CameraManager.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

namespace gyre::testing {
namespace {

class CameraManagerTest : public TestWorld {
protected:
    CameraManagerTest() {
        cameras = &world.CreateObject("Camera Manager").Add<CameraManager>();
        for (const char* name : {"Patroller", "Overview", "Boss"}) {
            auto& cam = world.CreateObject(std::string("VCam ") + name).Add<platform::VirtualCamera>();
            cameras->vcams.push_back(CameraInfo{name, &cam});
        }
        cameras->curVCamName = "Overview";
    }
    bool Active(int i) const { return cameras->vcams[static_cast<std::size_t>(i)].cam->object().activeSelf(); }
    CameraManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, StartKeepsOnlyTheNamedCameraActive) {
    Frames(1);
    EXPECT_EQ(CameraManager::instance.get(), cameras);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(cameras->curVCam.get(), cameras->vcams[1].cam.get());
}

TEST_F(CameraManagerTest, SwitchingByNameAndAnUnknownNameKeepsTheCurrent) {
    Frames(1);
    cameras->CurVCamName("Boss");
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));
    // No list entry has this name. The getter still returns it, while the active object and
    // curVCam stay with index 2.
    cameras->CurVCamName("Nobody");
    EXPECT_EQ(cameras->CurVCamName(), "Nobody");
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(cameras->curVCam.get(), cameras->vcams[2].cam.get());
}

}  // namespace
}  // namespace gyre::testing
