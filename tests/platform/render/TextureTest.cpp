#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ContentFolder.h"

namespace gyre::testing {
namespace {

// The start of a PNG file: its signature and a header chunk giving the size (no pixels follow).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string out = "\x89PNG\r\n\x1a\n";
    const auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
    };
    u32(13);
    out += "IHDR";
    u32(width);
    u32(height);
    out += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    u32(0);                                         // checksum, not read before the size
    return out;
}

// A picture that claims to be huge is refused from its header, with the limit in the error.
TEST(Texture, APictureLargerThanTheLimitIsRefusedBeforeDecoding) {
    ContentFolder content;
    content.Write("sprites/Huge.png", PngHeader(20000, 16));
    const auto loaded = platform::Texture::Load("Huge");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Message(), "sprites/Huge.png: /: image of 20000x16 pixels; at most 8192 on a side");
}

}  // namespace
}  // namespace gyre::testing
