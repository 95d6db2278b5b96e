/*
 * Turns the line between two points into a look rotation and keeps only the parts one turret joint
 * needs.
 */
#include "enemies/EnemyAim.h"

#include "platform/math/Rotation.h"

namespace gyre {
namespace {

// Coincident points have no direction, so they give identity rather than a look rotation of zero
// length.
platform::Quat Look(platform::Vec3 from, platform::Vec3 to) {
    const platform::Vec3 d = to - from;
    return glm::dot(d, d) > 0 ? platform::LookRotation(d) : platform::kIdentityQuat;
}

}  // namespace

platform::Quat YawOnlyLook(platform::Vec3 from, platform::Vec3 to) {
    const platform::Quat q = Look(from, to);
    return platform::Quat(q.w, 0, q.y, 0);
}

platform::Quat PitchLook(platform::Vec3 from, platform::Vec3 to, platform::Quat current) {
    const platform::Quat q = Look(from, to);
    return platform::Quat(q.w, q.x, current.y, current.z);
}

}  // namespace gyre
