/*
 * Plays the shipped scenes with autoplay registered as a world system in the input phase, so it
 * acts on every step without being called by the tests. They watch its effects through the pointer
 * state, the level's shots and weapon index, the scene history and the time scale. Several tests
 * turn its fire switch off first, to keep shooting out of what they measure.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include "../screens/GameScreens.h"
#include "core/CameraManager.h"
#include "enemies/EnemyBulletMissle.h"
#include "platform/input/Input.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"

namespace gyre::testing {
namespace {

// Autoplay over the shipped scenes: it may act only through the pointer, the keys and the controls.
class AutoplayTest : public GameScreens {
protected:
    AutoplayTest() { world.AddSystem(platform::FramePhase::Input, autoplay); }
    // The world holds the autoplay member as a system, so it is taken out before that member is
    // destroyed.
    ~AutoplayTest() override { world.RemoveSystem(autoplay); }

    void StartLevel() {
        Load("SC Level Desert Town");
        // Waits at most 30 steps for the game page. A failed ASSERT below leaves only this helper,
        // not the calling test.
        for (int i = 0; i < 30 && !Shown(ui().pageGame); ++i) Step();
        ASSERT_TRUE(Shown(ui().pageGame));
    }
    platform::Vec2 ScreenPoint(platform::Vec3 at) const {
        const platform::Vec3 p = CameraManager::instance->main->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    Autoplay autoplay;
};

TEST_F(AutoplayTest, FromTheHomePageItStartsTheCurrentStageByItsControl) {
    Load("SC Start");
    ASSERT_TRUE(WaitForScene("SC Level Desert Town"));
    EXPECT_EQ(scenes.history(), (std::vector<std::string>{"SC Start", "SC Level Desert Town"}));
}

TEST_F(AutoplayTest, ItFiresByHoldingAPressOnTheGameArea) {
    StartLevel();
    int heldFrames = 0, firingWithoutPress = 0;
    for (int i = 0; i < 180; ++i) {
        Step();
        const bool held = platform::Input::Current().PointerHeld();
        heldFrames += held ? 1 : 0;
        // Counts frames where the level fires with no press held, which would mean autoplay had
        // bypassed the pointer.
        if (level().IsFiring() && !held) ++firingWithoutPress;
    }
    EXPECT_GT(level().ShotCount(), 0);
    EXPECT_GT(heldFrames, 0);
    EXPECT_EQ(firingWithoutPress, 0) << "fire comes only from a held press";
}

TEST_F(AutoplayTest, AnIncomingMissileIsAimedAtFirst) {
    StartLevel();
    platform::SceneObject& missile = world.CreateObject("Missle");
    missile.transform().position({-5, 9.2f, 3});
    missile.Add<EnemyBulletMissle>();
    Steps(2);
    const platform::Vec2 expected = ScreenPoint({-5, 9.2f, 3});
    EXPECT_LT(glm::distance(platform::Input::Current().PointerPosition(), expected), 1.0f);
}

TEST_F(AutoplayTest, ADryClipIsLetGoAndTheNextSlotTakenByItsKey) {
    const WeaponManager::Weapons coin = WeaponManager::coinWeapons();
    ASSERT_GE(coin.size(), 2u);
    PlayerManager::UnlockWeaponSlot();
    PlayerManager::SetWeapon(coin[1], 1);
    // Fire stays off while the level starts, so no shot is taken before the clip is emptied by
    // hand.
    autoplay.fire = false;
    StartLevel();
    level().runtimeWeapons[0]->ammoCur = 0;
    level().runtimeWeapons[0]->reloadTimer = 5;
    autoplay.fire = true;
    Steps(3);
    EXPECT_EQ(level().CurWeaponIndex(), 1);
    EXPECT_EQ(ui().CurWeaponIndex(), 1);
}

TEST_F(AutoplayTest, WithFireOffItOnlyAims) {
    autoplay.fire = false;
    StartLevel();
    Steps(60);
    EXPECT_EQ(level().ShotCount(), 0);
    EXPECT_FALSE(platform::Input::Current().PointerHeld());
}

TEST_F(AutoplayTest, APausedLevelIsResumedByItsControl) {
    autoplay.fire = false;
    StartLevel();
    Step(platform::InputEvent::KeyDown(platform::Key::Escape));  // the back key pauses
    // Proves the pause took hold, since otherwise the time scale of 1 below would say nothing
    // about resuming.
    ASSERT_EQ(world.time().timeScale(), 0);
    Step(platform::InputEvent::KeyUp(platform::Key::Escape));
    // Autoplay has to find the resume control while the time scale is 0, so it cannot depend on
    // game time advancing.
    Steps(8);
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_FALSE(Shown(ui().pagePause));
}

}  // namespace
}  // namespace gyre::testing
