/*
 * Pins down the rotation conventions: +z is forward, +x right, +y up, angles are in degrees, and
 * Euler turns apply z, then x, then y. Hand-worked axes fix the signs first; later tests compare
 * whole rotations with SameRotation, which treats q and -q as equal. The rest covers Euler round
 * trips, interpolation, stepping towards a target, and input with no defined answer such as zero
 * vectors or opposite directions.
 */
#include "platform/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Near.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// A rotation with the world directions its local axes should end up in.
struct AxesCase {
    const char* name;
    Quat rotation;
    Vec3 forward, right, up;
};

// The left-handed conventions in one place, every row worked out by hand.
TEST(RotationTest, ConventionsOfTheLeftHandedWorld) {
    // Each component of a unit vector halfway between two axes. The row for (2, 2, 0) expects (h,
    // h, 0), so it also shows that the length of the direction does not matter.
    const float h = std::sqrt(0.5f);
    const AxesCase cases[] = {
        {"LookRotation(+z)", LookRotation(kZ), kZ, kX, kY},
        {"LookRotation(+x)", LookRotation(kX), kX, -kZ, kY},
        {"LookRotation(-x)", LookRotation(-kX), -kX, kZ, kY},
        {"LookRotation(-z)", LookRotation(-kZ), -kZ, -kX, kY},
        {"LookRotation(+y, up +z)", LookRotation(kY, kZ), kY, -kX, kZ},
        {"LookRotation(+x+y) tilts up back", LookRotation(Vec3(2, 2, 0)), Vec3(h, h, 0), -kZ, Vec3(-h, h, 0)},
        {"Euler(0,90,0) yaw", Euler(0, 90, 0), kX, -kZ, kY},
        {"Euler(90,0,0) pitch down", Euler(90, 0, 0), -kY, kX, kZ},
        {"Euler(0,0,90) roll", Euler(0, 0, 90), kZ, kY, -kX},
        {"Euler(90,90,0) x before y", Euler(90, 90, 0), -kY, -kZ, kX},
        {"Euler(0,90,90) z before y", Euler(0, 90, 90), kX, kY, kZ},
        {"AngleAxis(90,+y)", AngleAxis(90, kY), kX, -kZ, kY},
        {"AngleAxis(90,+x)", AngleAxis(90, kX), -kY, kX, kZ},
    };
    for (const AxesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forward alone would not notice a wrong roll; the three axes together fix the rotation
        // and its handedness.
        EXPECT_TRUE(Near(Forward(c.rotation), c.forward));
        EXPECT_TRUE(Near(Right(c.rotation), c.right));
        EXPECT_TRUE(Near(Up(c.rotation), c.up));
    }
}

TEST(RotationTest, LookRotationOfForwardIsIdentityAndOfRightIsAPositiveYaw) {
    EXPECT_TRUE(SameRotation(LookRotation(kZ), kIdentityQuat));
    EXPECT_TRUE(SameRotation(LookRotation(kX), AngleAxis(90, kY)));
    EXPECT_TRUE(SameRotation(LookRotation(kX), Euler(0, 90, 0)));
}

TEST(RotationTest, LookRotationWithoutAUsableUpStillFaces) {
    EXPECT_TRUE(SameRotation(LookRotation(Vec3(0.0f)), kIdentityQuat));
    // Forward along up: right is undefined, the turn from +z is used.
    EXPECT_TRUE(Near(Forward(LookRotation(kY)), kY));
    EXPECT_TRUE(Near(Forward(LookRotation(-kY)), -kY));
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
    const Quat combined = Euler(90, 90, 0);
    // In a quaternion product the right factor acts first, so this pitches about x and then yaws
    // about y.
    EXPECT_TRUE(SameRotation(combined, AngleAxis(90, kY) * AngleAxis(90, kX)));
    // Applying y first turns forward to +x, then x keeps it there: a different rotation.
    const Quat yFirst = AngleAxis(90, kX) * AngleAxis(90, kY);
    EXPECT_TRUE(Near(Forward(yFirst), kX));
    // The two are 120 degrees apart: their dot product is 0.5, and 2 * acos(0.5) = 120.
    EXPECT_GT(Angle(combined, yFirst), 60.0f);
}

TEST(RotationTest, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Negative angles come back with 360 added, so -30 gives 330 and -10 gives 350. At pitch 90,
    // yaw and roll turn about the same line and many pairs fit; the expected answer there puts the
    // whole turn in yaw and leaves roll 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},     {{-30, 200, 45}, {330, 200, 45}},
        {{45, -90, -10}, {45, 270, 350}}, {{90, 90, 0}, {90, 90, 0}},     {{-90, 30, 0}, {270, 30, 0}},
        {{89, 120, 250}, {89, 120, 250}}, {{5, 359, 1}, {5, 359, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Vec3 back = EulerAngles(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compares around the circle, so 359.999 counts as close to 0. The two checks above
            // hold the range separately.
            EXPECT_NEAR(DeltaAngle(back[i], c.out[i]), 0.0f, 0.01f) << "component " << i;
        }
    }
}

TEST(RotationTest, EulerAnglesOutsideThePitchRangeGiveTheSameRotation) {
    // Such angles have another spelling with the pitch in range: (120, 40, 10) is the same
    // rotation as (60, 220, 190). The test therefore compares rotations, not components.
    const Vec3 cases[] = {{180, 0, 0}, {120, 40, 10}, {90, 0, 45}, {-90, 10, 70}, {270, 400, -720}};
    for (const Vec3& in : cases) {
        SCOPED_TRACE(testing::Message() << in.x << ", " << in.y << ", " << in.z);
        const Quat q = Euler(in);
        const Vec3 back = EulerAngles(q);
        EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f);
        EXPECT_TRUE(SameRotation(Euler(back), q, 0.05f));
    }
}

// The aircraft at angle θ on x = r·sin θ, z = r·cos θ faces a point above the centre; moving against its
// right axis must advance θ.
TEST(RotationTest, HoverCircleMovesAgainstTheRightAxis) {
    const float r = 40.0f;
    const Vec3 aim{0, 2, 0};
    const auto position = [&](float theta) { return Vec3(r * std::sin(theta), 12.0f, r * std::cos(theta)); };

    // By hand: at (0, y, -r) looking +z, right is +x, so -right is -x, where x = r·sin θ goes past θ = π.
    const Vec3 rightAtPi = Right(LookRotation(Vec3(0, 12, 0) - position(kPi)));
    EXPECT_TRUE(Near(rightAtPi, kX));
    // Just past θ = π, x is about 40 * -0.01 = -0.4, so a growing θ does move towards -x there.
    EXPECT_LT(position(kPi + 0.01f).x, 0.0f);

    // The last angle is more than a full turn, as θ may keep growing while circling.
    for (const float theta : {0.0f, 0.7f, kPi / 2, kPi, 4.0f, 11.0f}) {
        SCOPED_TRACE(theta);
        const Vec3 pos = position(theta);
        const Vec3 right = Right(LookRotation(aim - pos));
        // The aim point is 10 below the aircraft, so forward tilts down, but right must stay
        // level.
        EXPECT_NEAR(right.y, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(right, Vec3(pos.x, 0, pos.z)), 0.0f, 1e-3f);  // tangent to the circle
        const float dTheta = 1e-3f;
        const Vec3 step = position(theta + dTheta) - pos;
        // The chord of a small step is off the tangent by about half of dTheta, 0.0005, which is
        // within the tolerance.
        EXPECT_TRUE(Near(glm::normalize(step), -right, 1e-3f));
    }
}

TEST(RotationTest, NlerpAndSlerpAgreeOnSmallTurnsAndBothHitTheEnds) {
    const Quat a = Euler(10, 20, 30);
    // The 8 degree turn is applied in the frame of a, so the halfway rotation is a followed by 4
    // degrees about the same axis.
    const Quat b = a * AngleAxis(8, Vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(Nlerp(a, b, 0.5f), Slerp(a, b, 0.5f), 1e-3f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), a * AngleAxis(4, Vec3(1, 2, 3)), 1e-3f));
    for (const float t : {0.0f, 1.0f}) {
        const Quat end = t == 0.0f ? a : b;
        EXPECT_TRUE(SameRotation(Nlerp(a, b, t), end));
        EXPECT_TRUE(SameRotation(Slerp(a, b, t), end));
    }
    // t outside 0..1 is clamped.
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Nlerp(a, b, -1.0f), a));
}

TEST(RotationTest, SlerpKeepsAnEvenPaceWhereNlerpDoesNot) {
    const Quat a = kIdentityQuat;
    const Quat b = AngleAxis(160, kY);
    // A quarter of 160 is 40. Nlerp blends the components in a straight line and then normalises,
    // which gives only about 34.5 degrees at the same t.
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.25f)), 40.0f, 0.01f);
    EXPECT_GT(std::fabs(Angle(a, Nlerp(a, b, 0.25f)) - 40.0f), 1.0f);
}

TEST(RotationTest, InterpolationTakesTheShorterArc) {
    const Quat a = kIdentityQuat;
    const Quat b = AngleAxis(100, kY);
    // -b is the same rotation; interpolating to it must not go the long way.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), AngleAxis(50, kY)));
    EXPECT_TRUE(SameRotation(Nlerp(a, -b, 0.5f), AngleAxis(50, kY)));
    // 270 about +y is reached by turning 90 the other way.
    EXPECT_TRUE(SameRotation(Slerp(a, AngleAxis(270, kY), 0.5f), AngleAxis(-45, kY)));
}

TEST(RotationTest, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(kIdentityQuat, AngleAxis(0.01f, kY)), 0.01f, 1e-4f);
    EXPECT_NEAR(Angle(Euler(0, 30, 0), Euler(0, 200, 0)), 170.0f, 1e-3f);
    // 300 degrees one way is 60 the other; Angle reports the shorter turn.
    EXPECT_NEAR(Angle(kIdentityQuat, AngleAxis(300, kX)), 60.0f, 1e-3f);
    const Quat q = Euler(10, 50, 80);
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);
}

TEST(RotationTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quat from = kIdentityQuat;
    const Quat to = AngleAxis(90, kY);
    const Quat step = RotateTowards(from, to, 30);
    EXPECT_NEAR(Angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(step, to), 60.0f, 1e-3f);
    // The limit of 100 is more than the 90 degrees left, so the step ends on the target without
    // passing it.
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 100), to));
    // With no turn left there is no direction to step in, and the target itself must come back.
    EXPECT_TRUE(SameRotation(RotateTowards(to, to, 5), to));
}

TEST(RotationTest, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vec3 from, to;
    };
    // The last three pairs are opposite directions, whose cross product is zero and gives no axis
    // to turn about. Some inputs are not of unit length, hence the normalising in the comparison.
    const Case cases[] = {
        {kZ, kX}, {kX, kY}, {Vec3(3, 0, 0), Vec3(0, 0, -0.5f)}, {Vec3(1, 2, 3), Vec3(-2, 1, 0.5f)},
        {kZ, -kZ}, {kY, -kY}, {Vec3(1, 1, 0), Vec3(-1, -1, 0)},
    };
    for (const Case& c : cases) {
        const Quat q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * glm::normalize(c.from), glm::normalize(c.to)));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(SameRotation(FromToRotation(kZ, kX), AngleAxis(90, kY)));
    // Turning forward round to back is a half yaw: up stays up.
    EXPECT_TRUE(Near(Up(FromToRotation(kZ, -kZ)), kY));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_TRUE(SameRotation(FromToRotation(Vec3(0.0f), kX), kIdentityQuat));
}

TEST(RotationTest, ContentOrderXYZW) {
    const float h = std::sqrt(0.5f);
    // A 90 degree turn about +y has sin 45 in y and cos 45 in w, both equal to h. The w component
    // comes last in this order.
    const Quat q = QuatFromXYZW(0, h, 0, h);
    EXPECT_FLOAT_EQ(q.w, h);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_TRUE(SameRotation(q, AngleAxis(90, kY)));
    const Vec4 written = QuatToXYZW(Euler(10, 20, 30));
    // Writing and reading back must agree on the order; a swapped component would give a different
    // rotation.
    EXPECT_TRUE(SameRotation(QuatFromXYZW(written.x, written.y, written.z, written.w), Euler(10, 20, 30), 1e-4f));
    EXPECT_EQ(QuatToXYZW(kIdentityQuat), Vec4(0, 0, 0, 1));
}

TEST(RotationTest, AngleAxisNormalisesItsAxis) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vec3(0, 5, 0)), AngleAxis(90, kY)));
    // A zero axis cannot be normalised, so the expected result is the identity.
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vec3(0.0f)), kIdentityQuat));
    EXPECT_NEAR(glm::length(AngleAxis(37, Vec3(1, 2, 3))), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace platform
