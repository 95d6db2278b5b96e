#pragma once
// Pictures of the game's own models: an offscreen OpenGL surface and the game's renderer. Each
// shot is drawn twice, over black and over white, and the two frames give every pixel's colour
// and coverage, so models come out on a clear background with smooth edges.
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/scene/World.h"

namespace platform {
class Camera;
class Graphics;
class Window;
}  // namespace platform

namespace gyre::sprites {

class Studio {
public:
    // nullptr, with the reason, when no OpenGL context can be made.
    static std::unique_ptr<Studio> Open(std::string& why);
    ~Studio();

    // `camera` (in `world`) seen at `width` x `height`, drawn `supersample` times larger and
    // averaged down. With `clear` false the camera's own background stays and the picture is opaque.
    platform::Image Shoot(platform::World& world, platform::Camera& camera, int width, int height, int supersample = 3,
                          bool clear = true);

private:
    Studio() = default;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Graphics> graphics_;
};

// Averages each `factor` x `factor` block of premultiplied colour into one straight-alpha pixel.
platform::Image Downsample(const platform::Image& image, int factor);
// A dark rim `radius` pixels wide around whatever the picture covers, under it, so a light model
// still reads on a light panel.
void AddRim(platform::Image& image, float radius, float opacity);
// Colour and coverage from the same frame drawn over black and over white.
platform::Image Unmatte(const platform::Image& overBlack, const platform::Image& overWhite);

}  // namespace gyre::sprites
