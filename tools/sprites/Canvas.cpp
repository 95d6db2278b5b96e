/*
 * Turns shapes and paints into pixels by asking both for a value at each pixel's centre. Fill
 * blends the result over a premultiplied float buffer, so the order of the calls is the order of
 * the layers. ToImage then divides the alpha back out, rounds to bytes and hands the image to
 * BleedEdges, which colours the clear pixels next to the drawing. The paint functions return
 * closures that Fill calls for the pixels a shape covers.
 */
#include "tools/sprites/Canvas.h"

#include <algorithm>
#include <cmath>

namespace gyre::sprites {

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
Rgba Shade(Rgba c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

Canvas::Canvas(int width, int height, float unit)
    : width_(width), height_(height), unit_(unit), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    // The floor of one pixel is what smooths hard edges when softness is 0. At 2.56 pixels per
    // unit a softness of 3 becomes 7.68 pixels, half of them outside the shape.
    const float edge = std::max(softness * unit_, 1.0f);  // pixels over which coverage falls 1 to 0
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{(x + 0.5f) / unit_, (y + 0.5f) / unit_};
            const float distance = shape(p) * unit_;
            const float coverage = std::clamp(0.5f - distance / edge, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Rgba c = paint(p);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
            float* d = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba color, float softness) { Fill(shape, Solid(color), softness); }

void Canvas::FillOutlined(const Shape& shape, const Paint& paint, Rgba outline, float width) {
    // Lowering the distance by `width` pushes the edge outwards. The shape is painted second and
    // covers the middle, so an opaque paint leaves just the outer band, while a translucent one
    // lets the outline colour through.
    Fill([&shape, width](Vec2 p) { return shape(p) - width; }, outline);
    Fill(shape, paint);
}

platform::Image Canvas::ToImage() const {
    platform::Image image;
    image.Resize(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        std::uint8_t* out = &image.rgba[i];
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        out[3] = byte(a);
        // Alpha that rounds to 0 is skipped, which also avoids dividing by zero. BleedEdges fills
        // in the colour of these pixels.
        if (out[3] == 0) continue;
        for (int k = 0; k < 3; ++k) out[k] = byte(pixels_[i + k] / a);
    }
    BleedEdges(image);
    return image;
}

void BleedEdges(platform::Image& image) {
    const int w = image.width, h = image.height;
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h, 0);
    for (int i = 0; i < w * h; ++i) {
        known[i] = image.rgba[i * 4 + 3] > 0;
        if (!known[i]) image.rgba[i * 4] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] = 0;
    }
    // A few rings of colour outwards are all a filter ever reads.
    for (int pass = 0; pass < 4; ++pass) {
        // Reading `known` while marking `next` keeps pixels filled in this pass from feeding their
        // neighbours, so each pass adds a ring one pixel wide. Alpha stays 0 throughout.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[y * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[ny * w + nx]) continue;
                        const std::uint8_t* p = image.Pixel(nx, ny);
                        for (int k = 0; k < 3; ++k) sum[k] += p[k];
                        ++n;
                    }
                }
                if (!n) continue;
                std::uint8_t* p = image.Pixel(x, y);
                // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 neighbours gives 3,
                // not 2.
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
                next[y * w + x] = 1;
            }
        }
        known.swap(next);
    }
}

Paint Solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 from, Rgba a, Vec2 to, Rgba b) {
    const Vec2 axis = to - from;
    // The floor avoids dividing by zero when both ends coincide; the paint is then plain `a`.
    const float length2 = std::max(glm::dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return Mix(a, b, std::clamp(glm::dot(p - from, axis) / length2, 0.0f, 1.0f)); };
}

Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return Mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); };
}

}  // namespace gyre::sprites
