#pragma once
// The game's window and its OpenGL 3.3 core context, or an offscreen surface of the same kind
// (SDL's offscreen video driver: no display needed). Headless runs make none.
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace platform {

struct WindowOptions {
    std::string title = "Gyre";
    int width = 1280;
    int height = 720;
    bool offscreen = false;
    bool vsync = true;
};

class Window {
public:
    // The window with its context made current, or nullptr with the reason in `why`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (follows resizing).
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool offscreen() const { return offscreen_; }

    // Hands the window's events to Input; false once the window was asked to close.
    bool PollEvents();
    void SwapBuffers();

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> native_;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
};

}  // namespace platform
