#pragma once
// Pictures for UI images: PNG files from content/sprites/ and a few procedural shapes for panels
// and markers. Sprites are made once and shared for the life of the process, so a frame may
// point at their pixels freely.
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Image.h"

namespace platform::ui {

struct Sprite {
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    platform::Image image;
    // Nine-slice border in pixels: left, bottom, right, top. Zero: no fixed border.
    Vec4 border{0, 0, 0, 0};

    Vec2 size() const { return {static_cast<float>(image.width), static_cast<float>(image.height)}; }
};

class Sprites {
public:
    // content/sprites/<name>.png, loaded once; nullptr (and an error in the log) when it can't be.
    static std::shared_ptr<const Sprite> Load(const std::string& name);

    // White shapes, tinted by the image colour. Radii and widths are in the sprite's pixels.
    // A rounded rectangle carries its corner as a nine-slice border.
    static const Sprite& RoundedRectangle(int cornerRadius);
    static const Sprite& Circle();
    // A ring whose band is `width` of the radius (0..1), rounded to hundredths.
    static const Sprite& Ring(float width);
    // Opaque at the top fading to clear at the bottom.
    static const Sprite& Gradient();

    static void ClearCache();
};

}  // namespace platform::ui
