#pragma once
// How this process runs: in a window, offscreen or headless, and whether it is a development run.
namespace platform {

class RunMode {
public:
    // The development run stands in for playing inside the engine's editor.
    static bool IsDevelopment() { return development_; }
    static void IsDevelopment(bool value) { development_ = value; }
    // No window and no audio device.
    static bool IsHeadless() { return headless_; }
    static void IsHeadless(bool value) { headless_ = value; }

private:
    static inline bool development_ = false;
    static inline bool headless_ = false;
};

}  // namespace platform
