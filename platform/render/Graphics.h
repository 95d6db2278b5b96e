#pragma once
// The OpenGL renderer. Each frame it draws every camera of the world (lowest depth first): the
// sky or background, opaque meshes batched by material and mesh, then everything blended from
// back to front (blended meshes, sprites, lines, particles, world-space UI), then the colour
// grade of the post-processing volumes with the outline highlights, and the UI screen list last.
// Needs a current OpenGL 3.3 core context (platform/app Window); headless runs make none.
#include <cstdint>
#include <memory>

#include "platform/render/Image.h"
#include "platform/scene/World.h"

namespace platform {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn
    int triangles = 0;
    int particles = 0;
};

class Graphics : public FrameSystem {
public:
    // `samples` per pixel smooth the scene's edges (1: none; capped at what the driver offers).
    explicit Graphics(int samples = 4);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Draws one frame of `world` at `width` x `height` pixels into the renderer's own target.
    void Render(World& world, int width, int height);
    // Copies the last frame to the window (the context's default framebuffer).
    void Present();
    // Render at the screen's size, then Present: the Draw phase's work.
    void Run(World& world, float seconds) override;

    // Waits until the GPU has finished every frame asked for (for timing).
    void Finish();
    // The last frame's pixels, rows top to bottom.
    void ReadPixels(Image& into) const;
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
