/*
 * Opens an SDL window with a current OpenGL context, then feeds its events to Input and swaps its
 * buffers. Open works in the order SDL needs: driver hint, video start, context attributes,
 * window, context, version check. The Window object is made only after these succeed, so until
 * then the failure paths destroy the window and context by hand; afterwards the destructor does
 * it. PollEvents also keeps the pixel size up to date.
 */
#include "platform/app/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/render/DriverAllocations.h"

namespace platform {

// Holds bare SDL handles and has no destructor, so dropping one releases nothing: whoever owns it
// must delete the context and the window first.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
    // The driver is chosen when SDL's video starts, so an offscreen run must say so first.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The hint is only a request, and video that was already running keeps the driver it has, so
    // the driver in use is checked by name.
    if (options.offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        why = "the offscreen video driver is not available";
        return nullptr;
    }
    // These apply to windows and contexts created later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto native = std::make_unique<Native>();
    {
        const DriverAllocations lookAway;
        native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    }
    if (!native->window) {
        why = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(native->window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(native->window, native->context);
    // Asks the current context, hence the call just above. The version comes as ten times the
    // major number plus the minor: 32 fails the test and is reported as 3.2.
    if (epoxy_gl_version() < 33) {
        why = "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10);
        SDL_GL_DeleteContext(native->context);
        SDL_DestroyWindow(native->window);
        return nullptr;
    }
    // Late swaps tear rather than stall when the display cannot keep up.
    if (options.vsync && !options.offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // SDL delivers typed text as events only while text input is on.
    if (!options.offscreen) SDL_StartTextInput();

    std::unique_ptr<Window> window(new Window());
    window->native_ = std::move(native);
    window->offscreen_ = options.offscreen;
    SDL_GL_GetDrawableSize(window->native_->window, &window->width_, &window->height_);
    // When SDL reports no drawable size, the requested one stands in.
    if (window->width_ <= 0 || window->height_ <= 0) {
        window->width_ = options.width;
        window->height_ = options.height;
    }
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", video driver " + (driver ? driver : "?"));
    return window;
}

Window::~Window() {
    if (!native_) return;
    // Released in the reverse order of creation, as the context needs its window and the window
    // needs SDL's video.
    SDL_GL_DeleteContext(native_->context);
    SDL_DestroyWindow(native_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents() {
    bool open = true;
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(native_->window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(native_->window, &width_, &height_);
    // SDL gives mouse positions in window points, while size() is in pixels. A window 1280 points
    // wide with a 2560 pixel drawable gives 2; a width of zero gives 1 instead of a division by
    // zero.
    const float pixelsPerPoint = pointsWide > 0 ? static_cast<float>(width_) / static_cast<float>(pointsWide) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A close request does not end the loop, so the events queued behind it still reach Input.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Read again here so that events queued after the resize are fed with the new size.
            SDL_GL_GetDrawableSize(native_->window, &width_, &height_);
        }
        SdlInput::Feed(event, size(), pixelsPerPoint, Input::Current());
    }
    return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(native_->window); }

}  // namespace platform
