/*
 * Renders a world offscreen and turns the frames into a straight-alpha picture. A shot goes from
 * the renderer through Unmatte, which recovers colour and coverage at the enlarged size, and then
 * through Downsample, which weights colour by that coverage. AddRim is a separate step for the
 * caller, working on the finished picture in its final pixels. The window has to exist before the
 * renderer and outlive it.
 */
#include "tools/sprites/Studio.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "tools/sprites/Canvas.h"

namespace gyre::sprites {

std::unique_ptr<Studio> Studio::Open(std::string& why) {
    // The constructor is private, so std::make_unique can't call it.
    std::unique_ptr<Studio> studio(new Studio());
    studio->window_ = platform::Window::Open({"Gyre sprites", 64, 64, true, false}, why);
    if (!studio->window_) return nullptr;
    studio->graphics_ = std::make_unique<platform::Graphics>(4);
    return studio;
}

// Defined here because the header only forward-declares Window and Graphics, and the unique_ptrs
// need the full types to delete them.
Studio::~Studio() {
    graphics_.reset();  // before the context goes
    window_.reset();
}

platform::Image Studio::Shoot(platform::World& world, platform::Camera& camera, int width, int height, int supersample,
                              bool clear) {
    const int w = width * supersample, h = height * supersample;
    platform::Screen::Size(w, h);
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    // The background is swapped for the two frames and put back at the end; the solid clear flags
    // stay set on the camera.
    const platform::Color background = camera.backgroundColor;
    platform::Image black, white;
    camera.backgroundColor = clear ? platform::Color{0, 0, 0, 1} : background;
    graphics_->Render(world, w, h);
    graphics_->ReadPixels(black);
    // With `clear` false this single frame has the camera's own background, whatever the
    // variable's name says.
    if (!clear) return Downsample(black, supersample);
    camera.backgroundColor = {1, 1, 1, 1};
    // The world must be the same as in the first frame, since any difference beyond the background
    // would be read as transparency.
    graphics_->Render(world, w, h);
    graphics_->ReadPixels(white);
    camera.backgroundColor = background;
    return Downsample(Unmatte(black, white), supersample);
}

// Both images must have the same size, as one index walks them both. Half-covered red reads
// (128,0,0) over black and (255,127,127) over white: the gap is 381 of 765, alpha comes to 128,
// and dividing the black frame by it gives back full red.
platform::Image Unmatte(const platform::Image& overBlack, const platform::Image& overWhite) {
    platform::Image out;
    out.Resize(overBlack.width, overBlack.height);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        // Over black a pixel is a*C; over white a*C + (1 - a).
        int gap = 0;
        // Summing three channels evens out rounding, and max drops a channel that came out darker
        // over white.
        for (int k = 0; k < 3; ++k) gap += std::max(0, overWhite.rgba[i + k] - overBlack.rgba[i + k]);
        const float a = std::clamp(1.0f - static_cast<float>(gap) / (3 * 255.0f), 0.0f, 1.0f);
        out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        // Without coverage there is no colour to recover, and the division below could be by zero.
        if (out.rgba[i + 3] == 0) continue;
        for (int k = 0; k < 3; ++k) {
            const float c = static_cast<float>(overBlack.rgba[i + k]) / 255.0f / a;
            out.rgba[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
        }
    }
    return out;
}

void AddRim(platform::Image& image, float radius, float opacity) {
    const int w = image.width, h = image.height, reach = static_cast<int>(std::ceil(radius));
    // The rim is worked out in its own buffer first; writing alpha while still searching would let
    // the rim grow from itself.
    std::vector<float> rim(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    // Full weight inside the radius, fading over its last pixel.
                    const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    // The strongest neighbour wins. With radius 2.5 a pixel 2 away counts fully,
                    // one at (2,2) about 0.17 and one 3 away not at all.
                    best = std::max(best, weight * image.Pixel(nx, ny)[3] / 255.0f);
                }
            }
            rim[static_cast<std::size_t>(y) * w + x] = best * opacity;
        }
    }
    constexpr float kRim[3] = {0.05f, 0.06f, 0.10f};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            const float a = p[3] / 255.0f, under = rim[static_cast<std::size_t>(y) * w + x];
            // The picture is laid over the rim, so opaque pixels don't change. Alpha 0.5 over a
            // rim of 0.75 gives 0.875, and the colour below is divided by that to be straight
            // again.
            const float out = a + under * (1 - a);
            if (out <= 0) continue;
            for (int k = 0; k < 3; ++k) {
                const float c = (p[k] / 255.0f * a + kRim[k] * under * (1 - a)) / out;
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
        }
    }
    BleedEdges(image);
}

platform::Image Downsample(const platform::Image& image, int factor) {
    platform::Image out;
    // Whole division drops leftover columns and rows; Shoot passes exact multiples of the factor.
    out.Resize(image.width / factor, image.height / factor);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* p = image.Pixel(x * factor + dx, y * factor + dy);
                    const float a = p[3] / 255.0f;
                    // Colour counts by its alpha, so clear pixels don't tint the edge. With 3
                    // opaque pixels in a block of 9, alpha becomes 85 and the colour is the mean
                    // of those 3 alone.
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] / 255.0f * a;
                    sum[3] += a;
                }
            }
            std::uint8_t* o = out.Pixel(x, y);
            const float a = sum[3] / n;
            o[3] = static_cast<std::uint8_t>(std::lround(a * 255));
            if (o[3] == 0) continue;
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[k] / sum[3], 0.0f, 1.0f) * 255));
        }
    }
    BleedEdges(out);
    return out;
}

}  // namespace gyre::sprites
