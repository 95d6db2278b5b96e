/*
 * Checks a seeded generator through its public draws. One test compares runs of 16 draws between
 * seeds and after a reseed; the other takes four kinds of draw in turn from one generator. Seeds
 * are fixed, so the results repeat from run to run.
 */
#include "platform/time/EffectRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A seed repeats its sequence; other seeds, even neighbouring ones, give other sequences.
TEST(EffectRandom, ASeedRepeatsAndNeighbouringSeedsDiffer) {
    const auto draws = [](std::uint64_t seed) {
        EffectRandom random(seed);
        std::vector<float> out;
        for (int i = 0; i < 16; ++i) out.push_back(random.Value());
        return out;
    };
    EXPECT_EQ(draws(17), draws(17));
    EffectRandom reseeded(3);
    reseeded.Value();
    reseeded.Seed(17);
    EXPECT_EQ(reseeded.Value(), draws(17).front());
    for (const std::uint64_t other : {18ull, 16ull, 17ull + 0x9E3779B97F4A7C15ull}) EXPECT_NE(draws(17), draws(other)) << other;
}

// The draws keep to their ranges and spread evenly over them.
TEST(EffectRandom, DrawsStayInTheirRangesAndSpreadEvenly) {
    EffectRandom random(5);
    constexpr int kDraws = 20000;
    int buckets[10] = {};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Value may return exactly 1, where v * 10 gives 10, so the cap puts that draw in the last
        // bucket.
        ++buckets[std::min(9, static_cast<int>(v * 10))];
        // The ends are given high first and the draw must still fall between them.
        const float r = random.Range(3.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        sum += r;
        const Vec3 s = random.InsideUnitSphere();
        ASSERT_LE(glm::dot(s, s), 1.0f);
        const Vec2 c = random.InsideUnitCircle();
        ASSERT_LE(glm::dot(c, c), 1.0f);
    }
    // Each bucket expects 2000 draws and may be off by 400.
    for (const int b : buckets) EXPECT_NEAR(b, kDraws / 10, kDraws / 50);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.05);
}

}  // namespace
}  // namespace platform
