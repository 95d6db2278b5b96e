/*
 * Both methods draw a point in the enclosing cube or square and retry while it lies outside, which
 * keeps the spread even.
 */
#include "platform/time/EffectRandom.h"

namespace platform {

Vec3 EffectRandom::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 EffectRandom::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
