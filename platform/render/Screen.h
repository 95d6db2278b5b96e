#pragma once
// The size of the screen the game draws to, in pixels. Headless runs have one too (--size), so
// cameras can project and aim without a renderer.
#include "platform/math/Math.h"

namespace platform {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static void Size(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace platform
