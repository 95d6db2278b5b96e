#pragma once
// Pixels kept on the CPU (sprites, glyph atlases): RGBA8, rows top to bottom.
// The renderer uploads an image again whenever its version has moved on.
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint64_t version = 0;       // bump after changing the pixels
    bool filterLinear = true;        // false keeps pixel art and atlases crisp

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        ++version;
    }
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace platform
