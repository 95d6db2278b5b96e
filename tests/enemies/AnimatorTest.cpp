/*
 * Drives an Animator on a figure with one arm bone and checks which state it picks and how the
 * bone follows. Parameters are set by name; the last state whose parameter equals its value is
 * current, and each frame turns the bone towards that state's pose, plus a sway if the state has
 * one. The fixture builds its three states anew for each test, so tests may edit them in place.
 */
#include "enemies/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre::testing {
namespace {

class AnimatorTest : public TestWorld {
protected:
    AnimatorTest() {
        platform::SceneObject& o = world.CreateObject("Figure");
        animator = &o.Add<Animator>();
        arm = &world.CreateObject("Arm", &o.transform());
        auto state = [&](const char* name, const char* parameter, int value, float degrees) {
            AnimatorState s;
            s.name = name;
            s.parameter = parameter;
            s.value = value;
            AnimatorBonePose pose;
            pose.bone = *arm;
            pose.rotation = {degrees, 0, 0};
            s.pose.push_back(pose);
            animator->states.push_back(s);
        };
        // Order matters, as a later match wins: Shoot_Crouch at the end overrides both idle states
        // while OnAttackIndex is 1.
        state("Idle", "IdleIndex", 0, 0);
        state("Sitting", "IdleIndex", 2, 30);
        state("Shoot_Crouch", "OnAttackIndex", 1, 80);
    }
    float ArmAngle() const { return platform::EulerAngles(arm->transform().localRotation()).x; }

    Animator* animator = nullptr;
    platform::SceneObject* arm = nullptr;
};

TEST_F(AnimatorTest, TheLastStateWhoseParameterMatchesIsTaken) {
    struct Case {
        int idle, attack, state;
    };
    // With (2, 1) both Sitting and Shoot_Crouch match and the later is taken. (0, 3) has no attack
    // state for 3 and falls to Idle; (1, 0) matches none, giving -1.
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{2, 1, 2}, Case{0, 3, 0}, Case{1, 0, -1}}) {
        animator->SetInteger("IdleIndex", c.idle);
        animator->SetInteger("OnAttackIndex", c.attack);
        EXPECT_EQ(animator->CurrentState(), c.state) << c.idle << ", " << c.attack;
    }
}

TEST_F(AnimatorTest, BonesBlendTowardsThePoseFasterWithTheSpeedMultiplier) {
    animator->SetInteger("OnAttackIndex", 1);
    // SpeedMultiplier is still unset here, yet the arm must arrive: an unset multiplier does not
    // halt the blend.
    Seconds(2);
    EXPECT_NEAR(ArmAngle(), 80, 0.5f);
    animator->SetInteger("OnAttackIndex", 0);
    animator->SetInteger("IdleIndex", 2);
    animator->SetFloat("SpeedMultiplier", 0.1f);
    // Half a second at a tenth of the speed must leave the arm above 60 on its way from 80 to 30.
    Seconds(0.5f);
    const float slow = ArmAngle();
    EXPECT_GT(slow, 60);
    animator->SetFloat("SpeedMultiplier", 1);
    Seconds(2);
    EXPECT_NEAR(ArmAngle(), 30, 0.5f);
}

TEST_F(AnimatorTest, UnsetParametersReadAsZero) {
    EXPECT_EQ(animator->GetInteger("Nothing"), 0);
    EXPECT_EQ(animator->GetFloat("Nothing"), 0);
    animator->SetFloat("Offset", 0.25f);
    EXPECT_EQ(animator->GetFloat("Offset"), 0.25f);
}

}  // namespace
}  // namespace gyre::testing

namespace gyre::testing {
namespace {

TEST_F(AnimatorTest, AReachedPoseIsHeldExactlySoTheBoneStaysStill) {
    animator->SetInteger("IdleIndex", 2);
    Seconds(3);
    const platform::Quat held = arm->transform().localRotation();
    // Compared without tolerance: the blend has to land on the pose, not keep closing in on it by
    // ever smaller steps.
    EXPECT_EQ(held, platform::Euler(30, 0, 0));
    Frames(10);
    EXPECT_EQ(arm->transform().localRotation(), held);
}

}  // namespace
}  // namespace gyre::testing

namespace gyre::testing {
namespace {

// The pose angles and the parameters' places are kept between frames; a change to either is followed.
TEST_F(AnimatorTest, ChangedPoseAnglesAndRenamedParametersAreFollowed) {
    animator->SetInteger("IdleIndex", 2);
    Seconds(3);
    EXPECT_EQ(arm->transform().localRotation(), platform::Euler(30, 0, 0));

    // Changed in place, without telling the animator.
    animator->states[1].pose[0].rotation = {-20, 15, 5};
    Seconds(3);
    EXPECT_EQ(arm->transform().localRotation(), platform::Euler(-20, 15, 5));

    // The sitting state now listens to a parameter not set; the idle pose, now for index 2, wins.
    animator->states[1].parameter = "SitIndex";
    animator->states[0].value = 2;
    Seconds(3);
    EXPECT_EQ(animator->CurrentState(), 0);
    EXPECT_EQ(arm->transform().localRotation(), platform::Euler(0, 0, 0));
    animator->SetInteger("SitIndex", 2);
    EXPECT_EQ(animator->CurrentState(), 1);
}

// A swaying bone follows the breathing exactly as the pose's angles plus the sway about x.
TEST_F(AnimatorTest, TheSwayTurnsTheFirstBoneAboutXOnTopOfThePose) {
    AnimatorState& sitting = animator->states[1];
    sitting.sway = 8;
    sitting.pose[0].rotation = {30, 40, -10};
    animator->blendSpeed = 1e6f;  // every frame all the way to the pose
    animator->swayFrequency = 0.5f;
    // Offset shifts the sway by a share of a cycle: 0.25 starts it a quarter in, near the full +8
    // degrees.
    animator->SetFloat("Offset", 0.25f);
    animator->SetInteger("IdleIndex", 2);
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        const float phase = 6.28318530718f * (static_cast<float>(frame) * kFrame * 0.5f + 0.25f);
        const platform::Quat expected = platform::Euler(30 + 8 * std::sin(phase), 40, -10);
        const platform::Quat got = arm->transform().localRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value.
        ASSERT_GT(std::abs(glm::dot(got, expected)), 1 - 1e-5f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace gyre::testing
