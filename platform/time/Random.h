#pragma once
// The one seedable random source of a run, so a seeded run repeats exactly.
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [a, b], both ends included (either order).
    float Range(float a, float b);
    // Uniform in [a, b); returns a when the range is empty.
    int Range(int a, int b);
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

    // The process-wide source the game draws from.
    static Random& Shared();

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
