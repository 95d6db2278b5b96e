#pragma once
// A small software rasteriser for the UI's screen lists, so tests can look at pixels without
// the renderer: alpha blending of textured, vertex-coloured triangles with clip rectangles.
#include <string>

#include "platform/render/Image.h"
#include "platform/render/UiOverlay.h"

namespace gyre::testing {

// Draws `list` over `target` (which keeps its size and earlier pixels).
void Rasterise(const platform::UiDrawList& list, platform::Image& target);
// An image of the given size cleared to one colour, then the list drawn over it.
platform::Image Rasterise(const platform::UiDrawList& list, int width, int height, std::uint32_t clearRgba = 0xff000000u);
// Writes an RGBA PNG (stored, uncompressed); false when the file cannot be written.
bool WritePng(const platform::Image& image, const std::string& path);
// Pixels whose colour is within `tolerance` of rgb in a rectangle of the image.
int CountPixels(const platform::Image& image, int x0, int y0, int x1, int y1, std::uint32_t rgb, int tolerance = 8);

}  // namespace gyre::testing
