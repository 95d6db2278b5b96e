#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include "../core/LevelTest.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBulletMissle.h"
#include "enemies/EnemyTarget.h"
#include "platform/input/Input.h"
#include "progress/PlayerManager.h"

namespace gyre::testing {
namespace {

class AutoplayTest : public LevelTest {
protected:
    AutoplayTest() {
        UIGame::instance.reset();  // the autoplay stands in for the screen's fire control
        MakeLevel();
        autoplay.Run(world, 0);  // fills the slots as the screen would; the test's weapons replace them
        Arm({Weapon(2, 1, 0.1f, 0.5f), Weapon(3, 1, 0.1f, 0.5f)});
    }
    platform::SceneObject& Target(const char* name, platform::Vec3 at) {
        platform::SceneObject& o = world.CreateObject(name, &targetArea->transform());
        o.transform().position(at);
        return o;
    }
    // Whether the pointer is on the screen point of `at` lifted by `lift` (targets on the ground are
    // aimed at a little above their feet).
    bool PointerOn(platform::Vec3 at, float lift = 0.8f) const {
        const platform::Vec3 p = camera->WorldToScreenPoint(at + platform::Vec3{0, lift, 0});
        return glm::distance(platform::Input::Current().PointerPosition(), platform::Vec2{p.x, p.y}) < 1.0f;
    }
    Autoplay autoplay;
};

TEST_F(AutoplayTest, FillsTheSlotsFromThePlayersWeapons) {
    Autoplay fresh;
    level->weapons.assign(1, WeaponInfo{});
    fresh.Run(world, 0);
    ASSERT_NE(level->CurrentWeapon(), nullptr);
    EXPECT_EQ(level->CurrentWeapon()->name, PlayerManager::CurrentWeapons()[0]->name);
    EXPECT_EQ(level->runtimeWeapons[0]->ammoCur, level->CurrentWeapon()->ammoPerClip);
}

TEST_F(AutoplayTest, MissilesFirstThenWhateverShootsThenTheRest) {
    Target("Truck", {1, 0, 1}).Add<EnemyTarget>();
    Target("Enemy Soldier", {8, 0, 8}).Add<Enemy>();
    autoplay.Run(world, 0);
    EXPECT_TRUE(PointerOn({8, 0, 8}));  // the soldier, though the truck is nearer
    EXPECT_TRUE(level->isFiring);

    platform::SceneObject& missile = world.CreateObject("Missle");
    missile.transform().position({-5, 9.2f, 3});
    missile.Add<EnemyBulletMissle>();
    autoplay.Run(world, 0);
    EXPECT_TRUE(PointerOn({-5, 9.2f, 3}, 0));
}

TEST_F(AutoplayTest, LetsGoOnAnEmptyClipAndTakesAnotherSlot) {
    Target("Enemy Soldier", {4, 0, 4}).Add<Enemy>();
    autoplay.Run(world, 0);
    ASSERT_TRUE(level->isFiring);
    Frames(1);
    autoplay.Run(world, 0);
    Frames(10);  // the second shot empties the two-round clip and stops the fire
    EXPECT_GT(level->runtimeWeapons[0]->reloadTimer, 0);
    EXPECT_FALSE(level->isFiring);
    autoplay.Run(world, 0);  // lets go
    autoplay.Run(world, 0);  // and presses again on the loaded slot
    EXPECT_EQ(level->CurWeaponIndex(), 1);
    EXPECT_TRUE(level->isFiring);
}

TEST_F(AutoplayTest, HoldingFireOffOnlyAims) {
    Target("Enemy Soldier", {4, 0, 4}).Add<Enemy>();
    autoplay.fire = false;
    autoplay.Run(world, 0);
    EXPECT_TRUE(PointerOn({4, 0, 4}));
    EXPECT_FALSE(level->isFiring);
    EXPECT_FALSE(platform::Input::Current().PointerHeld());
}

}  // namespace
}  // namespace gyre::testing
