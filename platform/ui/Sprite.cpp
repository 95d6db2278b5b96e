/*
 * Supplies pictures from two caches behind one mutex: PNG files by name, and white shapes computed
 * pixel by pixel on first request. Load hands out shared pointers, so a sprite still held by a
 * caller outlives ClearCache. Shapes are returned as plain references, which is why their cache is
 * never emptied. Each shape gives a function from a pixel centre to an alpha, WhiteShape fills the
 * image with it, and Shape stores the result under a key that must include whatever parameter
 * changes the pixels.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/content/Assets.h"
#include "platform/log/Log.h"

namespace platform::ui {
namespace {

// In `files` a null pointer records a failed load. In `shapes` each sprite has its own allocation,
// so references to it stay good as the map grows.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> files;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> shapes;
};

Cache& TheCache() {
    // Built on first use, and the language makes that first construction thread-safe.
    static Cache cache;
    return cache;
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel of
// soft edge so shapes stay smooth when scaled.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::unique_ptr<Sprite> WhiteShape(std::string name, int width, int height, auto&& alphaAt) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::move(name);
    sprite->image.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = sprite->image.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Sampling at x + 0.5, y + 0.5 measures from the pixel's centre. The clamp keeps the
            // scaled alpha within a byte.
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alphaAt(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * 255));
        }
    }
    return sprite;
}

const Sprite& Shape(const std::string& key, auto&& make) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.shapes.find(key);
    // make() runs with the mutex held, and std::mutex is not recursive, so a maker must not call
    // Shape or Load.
    if (it == cache.shapes.end()) it = cache.shapes.emplace(key, make()).first;
    return *it->second;
}

}  // namespace

std::shared_ptr<const Sprite> Sprites::Load(const std::string& name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // A remembered failure is returned here as null, so a missing picture is looked up and logged
    // once until ClearCache.
    if (const auto it = cache.files.find(name); it != cache.files.end()) return it->second;
    if (!Assets::Exists("sprite", name)) {
        Log::Error("sprites/" + name + ".png: not found");
        cache.files[name] = nullptr;
        return nullptr;
    }
    const std::string path = Assets::PathOf("sprite", name);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used for the copy.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("sprites/" + name + ".png: " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
        cache.files[name] = nullptr;
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->image.Resize(w, h);
    // Widening w before multiplying keeps the byte count from overflowing int. The pixels are
    // copied, so stb's buffer can be freed right after.
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, sprite->image.rgba.begin());
    stbi_image_free(pixels);
    cache.files[name] = sprite;
    return sprite;
}

const Sprite& Sprites::RoundedRectangle(int cornerRadius) {
    // Clamped before the key is made, so radii 0 and 1 share one sprite.
    const int r = std::clamp(cornerRadius, 1, 256);
    return Shape("rounded " + std::to_string(r), [r] {
        // Two corners plus a two-pixel middle that nine-slicing can stretch: a radius of 8 gives
        // 18 pixels, with the inner rectangle from 8 to 10.
        const int size = 2 * r + 2;
        auto sprite = WhiteShape("Rounded Rectangle", size, size, [r, size](float x, float y) {
            // Distance to the inner rectangle, less the radius.
            const float cx = std::clamp(x, float(r), float(size - r));
            const float cy = std::clamp(y, float(r), float(size - r));
            return Coverage(std::hypot(x - cx, y - cy) - float(r));
        });
        sprite->border = Vec4(float(r));
        return sprite;
    });
}

const Sprite& Sprites::Circle() {
    return Shape("circle", [] {
        constexpr int kSize = 256;
        return WhiteShape("Circle", kSize, kSize, [](float x, float y) {
            // The + 1 makes the radius 127 in a 256-pixel image, leaving room for the soft edge.
            return Coverage(std::hypot(x - kSize / 2.0f, y - kSize / 2.0f) - kSize / 2.0f + 1.0f);
        });
    });
}

const Sprite& Sprites::Ring(float width) {
    // Whole hundredths give a stable key: 0.254 and 0.25 both become 25.
    const int hundredths = static_cast<int>(std::lround(std::clamp(width, 0.01f, 1.0f) * 100));
    return Shape("ring " + std::to_string(hundredths), [hundredths] {
        constexpr int kSize = 256;
        constexpr float kOuter = kSize / 2.0f - 1.0f;
        // For 25 hundredths the band runs from 127 * 0.75 = 95.25 out to 127.
        const float inner = kOuter * (1.0f - hundredths / 100.0f);
        return WhiteShape("Ring", kSize, kSize, [inner](float x, float y) {
            const float d = std::hypot(x - kSize / 2.0f, y - kSize / 2.0f);
            // The smaller coverage keeps only what lies both inside the outer circle and outside
            // the inner one.
            return std::min(Coverage(d - kOuter), Coverage(inner - d));
        });
    });
}

const Sprite& Sprites::Gradient() {
    return Shape("gradient", [] {
        constexpr int kHeight = 256;
        // Alpha depends on y alone, so four columns are enough; row 0 is the top and rounds to
        // 255, the last row to 0.
        return WhiteShape("Gradient", 4, kHeight, [](float, float y) { return 1.0f - y / kHeight; });
    });
}

void Sprites::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.files.clear();
    // Shapes stay: frames may still point at them, and they never change.
}

}  // namespace platform::ui
