#pragma once
// The turret turns shared by the enemies: a yaw-only look rotation (0, y, 0, w) and a pitch
// rotation (x, y', z', w) that keeps the joint's own y and z. Neither is renormalised, as the
// enemies have always turned.
#include "platform/math/Math.h"

namespace gyre {

platform::Quat YawOnlyLook(platform::Vec3 from, platform::Vec3 to);
platform::Quat PitchLook(platform::Vec3 from, platform::Vec3 to, platform::Quat current);

}  // namespace gyre
