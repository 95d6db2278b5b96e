#pragma once
// The closest collider a ray met.
#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;  // from the ray's origin
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
};

}  // namespace platform
