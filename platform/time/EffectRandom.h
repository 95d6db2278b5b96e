#pragma once
// A small, quick random source for effects: hundreds of particle emitters each draw several
// numbers per particle, and a source of eight bytes stays in the cache where the game's larger
// generator would not. The draws mean what Random's mean; the sequence is its own, so effects
// never move the game's random sequence.
#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

class EffectRandom {
public:
    explicit EffectRandom(std::uint64_t seed = 1) : state_(seed) {}
    void Seed(std::uint64_t seed) { state_ = seed; }

    // Uniform in [0, 1], both ends included.
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }
    // Uniform in [a, b], both ends included (either order).
    float Range(float a, float b) { return a + (b - a) * Value(); }
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

private:
    // SplitMix64: every seed gives a full-period, well-mixed sequence.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace platform
