/*
 * Turns the 64-bit output of one engine into floats, integers and points. Rejection loops take a
 * varying number of draws, so a run repeats only with the same seed and the same order of calls.
 */
#include "platform/time/Random.h"

#include <limits>

namespace platform {

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kMax);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
    // Returns without a draw, and keeps span above zero for the modulo below.
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace platform
