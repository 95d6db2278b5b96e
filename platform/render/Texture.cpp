/*
 * Decodes PNG pictures into shared RGBA images and builds one soft disc in code. Load looks in a
 * process-wide cache first, then finds the file, checks its size, decodes it and stores the
 * result. The cache holds shared pointers that are not dropped here, so a picture stays in memory
 * once loaded.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/content/Assets.h"

namespace platform {

Loaded<std::shared_ptr<const Image>> Texture::Load(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    // Held through the decoding too, so two threads asking for one picture decode it once; the
    // second finds it cached.
    std::lock_guard lock(mutex);
    const std::string file = "sprites/" + name + ".png";
    // The root is part of the key, so the same name under another content root gets its own entry.
    // Failures are not cached, and a later call tries the file again.
    const std::string key = Assets::Root() + "\n" + name;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string path = Assets::PathOf("sprite", name);
    if (path.empty()) return LoadError{file, "", "not found"};
    int w = 0, h = 0, channels = 0;
    // The header first: a picture that claims to be huge is refused before it is decoded.
    if (stbi_info(path.c_str(), &w, &h, &channels) && (w > kMaxSide || h > kMaxSide)) {
        return LoadError{file, "", "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " +
                                       std::to_string(kMaxSide) + " on a side"};
    }
    // The final 4 makes stb_image return four bytes per pixel whatever the file holds, which the
    // copy below relies on; `channels` still reports the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return LoadError{file, "", std::string("cannot decode: ") + stbi_failure_reason()};
    auto image = std::make_shared<Image>();
    image->Resize(w, h);
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, image->rgba.begin());
    stbi_image_free(pixels);
    cache[key] = image;
    return std::shared_ptr<const Image>(image);
}

std::shared_ptr<const Image> Texture::SoftDisc() {
    static const std::shared_ptr<const Image> disc = [] {
        auto image = std::make_shared<Image>();
        const int size = 64;
        image->Resize(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
                // Distance is taken from pixel centres: 1 at the centre, 0 at the rim, and clamped
                // to 0 in the corners.
                const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = image->Pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                // Squaring softens the fall-off: an edge of 0.5 gives 0.8, then 0.64, so alpha
                // 163. From 0.625 up the disc is fully opaque.
                p[3] = static_cast<std::uint8_t>(std::min(1.0f, edge * 1.6f) * std::min(1.0f, edge * 1.6f) * 255);
            }
        }
        return std::shared_ptr<const Image>(image);
    }();
    return disc;
}

}  // namespace platform
