/*
 * Places a firing effect at a muzzle and checks how it settles: the first frame puts it on the
 * muzzle facing aimDir, later frames move and turn it part of the way, and Destroy removes its
 * object by the next frame. The fixture provides a fixed player aim throughout.
 */
#include "effects/FXWeaponFiring.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "effects/PlayerAim.h"
#include "platform/math/Rotation.h"

namespace gyre::testing {
namespace {

class FixedAim : public PlayerAim {
public:
    platform::Vec3 dir{1, 0, 0};
    platform::Vec3 playerAimDir() const override { return dir; }
};

class FXWeaponFiringTest : public TestWorld {
protected:
    FXWeaponFiringTest() { PlayerAim::Provide(&aim); }
    // Withdrawn here, before the member aim is destroyed, so no pointer to it stays behind.
    ~FXWeaponFiringTest() override { PlayerAim::Withdraw(&aim); }
    FixedAim aim;
};

TEST_F(FXWeaponFiringTest, StartsAtTheMuzzleAlongTheAimThenTurnsTowardsEachShot) {
    auto& muzzle = world.CreateObject("Muzzle");
    muzzle.transform().position({0, 10, 0});
    auto& effect = world.CreateObject("Fire");
    auto& fire = effect.Add<FXWeaponFiring>();
    fire.muzzle = platform::Ref<platform::SceneObject>(muzzle);
    fire.lerpSpeed = 6;
    fire.aimDir = aim.dir;
    Frames(1);
    EXPECT_NEAR(glm::distance(effect.transform().position(), platform::Vec3(0, 10, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(effect.transform().forward(), aim.dir), 0, 1e-4f);

    // A shot goes straight down; the muzzle moves on.
    fire.aimDir = {0, -1, 0};
    muzzle.transform().position({6, 10, 0});
    const float before = platform::Angle(effect.transform().rotation(), platform::LookRotation(fire.aimDir));
    Frames(1);
    const float after = platform::Angle(effect.transform().rotation(), platform::LookRotation(fire.aimDir));
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.5f * before);  // a share of the turn per frame, not all of it
    // The share per frame is lerpSpeed / 60 = 0.1, so the 6 unit gap closes by 0.6.
    EXPECT_NEAR(effect.transform().position().x, 6 * (6.0f / 60.0f), 0.01f);
    Seconds(2);
    EXPECT_LT(platform::Angle(effect.transform().rotation(), platform::LookRotation(fire.aimDir)), 1.0f);
    // After 120 more steps of a tenth, almost nothing of the gap is left.
    EXPECT_NEAR(effect.transform().position().x, 6, 0.01f);

    fire.Destroy();
    Frames(1);
    EXPECT_EQ(world.FindRoot("Fire"), nullptr);
}

}  // namespace
}  // namespace gyre::testing
