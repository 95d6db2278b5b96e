#pragma once
// A small procedural drawing surface for the game's pictures. Shapes are signed distances
// (negative inside) in design units; the canvas maps design units to pixels, so one drawing
// renders crisp at any size, edges smoothed over one pixel.
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Image.h"

namespace gyre::sprites {

using platform::Vec2;

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, float a);
// Each channel times `f` (alpha kept): lighter above 1, darker below.
Rgba Shade(Rgba c, float f);

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Rgba(Vec2)>;

class Canvas {
public:
    // `width` x `height` pixels showing design units 0..width/unit across.
    Canvas(int width, int height, float unit = 1);

    int width() const { return width_; }
    int height() const { return height_; }
    float unit() const { return unit_; }

    // Paints over what is there (source over) where the shape covers. `softness` widens the edge
    // to that many design units (shadows and glows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 0);
    void Fill(const Shape& shape, Rgba color, float softness = 0);
    // The shape's outline `width` design units thick around its edge, then the shape itself.
    void FillOutlined(const Shape& shape, const Paint& paint, Rgba outline, float width);

    // Straight-alpha RGBA8; clear pixels take the colour of their neighbours so filtering
    // never darkens an edge.
    platform::Image ToImage() const;
    // Premultiplied pixels, four floats each, rows top to bottom.
    const std::vector<float>& pixels() const { return pixels_; }

private:
    int width_, height_;
    float unit_;
    std::vector<float> pixels_;
};

// Paints.
Paint Solid(Rgba c);
Paint Linear(Vec2 from, Rgba a, Vec2 to, Rgba b);
Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

// Pixels of `image` made clear where they are empty and their colour bled outwards, as ToImage does.
void BleedEdges(platform::Image& image);

}  // namespace gyre::sprites
