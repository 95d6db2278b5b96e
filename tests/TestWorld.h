#pragma once
// A fresh world with a fixed frame time and a seeded random source, for component tests.
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace gyre::testing {

class TestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld() {
        world.time().fixedFrameSeconds(kFrame);
        world.random().Seed(1234);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Steps until `seconds` of real frame time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    platform::World world;
};

}  // namespace gyre::testing
