#pragma once
// Frame time of the running world: scaled and real frame time, time scale, frame count.
#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;  // a long stall must not teleport the game
    static constexpr float kFixedStepSeconds = 1.0f / 50.0f;

    // Scaled frame time: real frame time (clamped) times the time scale.
    float deltaTime() const { return deltaTime_; }
    // Real frame time, clamped, unaffected by the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game seconds since the world started (sum of scaled frame times).
    double time() const { return time_; }
    // Real seconds since the world started (sum of clamped real frame times).
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Frames per second the loop aims for; 0 or less means as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void targetFrameRate(int fps) { targetFrameRate_ = fps; }
    // A fixed real frame time for reproducible runs; 0 means measured time.
    float fixedFrameSeconds() const { return fixedFrameSeconds_; }
    void fixedFrameSeconds(float seconds) { fixedFrameSeconds_ = seconds > 0 ? seconds : 0; }

    // Called once at the start of a frame with the measured real time since the last one.
    void BeginFrame(double measuredSeconds);

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    float fixedFrameSeconds_ = 0;
};

}  // namespace platform
