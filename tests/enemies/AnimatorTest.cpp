#include "enemies/Animator.h"

#include <gtest/gtest.h>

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
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{2, 1, 2}, Case{0, 3, 0}, Case{1, 0, -1}}) {
        animator->SetInteger("IdleIndex", c.idle);
        animator->SetInteger("OnAttackIndex", c.attack);
        EXPECT_EQ(animator->CurrentState(), c.state) << c.idle << ", " << c.attack;
    }
}

TEST_F(AnimatorTest, BonesBlendTowardsThePoseFasterWithTheSpeedMultiplier) {
    animator->SetInteger("OnAttackIndex", 1);
    Seconds(2);
    EXPECT_NEAR(ArmAngle(), 80, 0.5f);
    animator->SetInteger("OnAttackIndex", 0);
    animator->SetInteger("IdleIndex", 2);
    animator->SetFloat("SpeedMultiplier", 0.1f);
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
    EXPECT_EQ(held, platform::Euler(30, 0, 0));
    Frames(10);
    EXPECT_EQ(arm->transform().localRotation(), held);
}

}  // namespace
}  // namespace gyre::testing
