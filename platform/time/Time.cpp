#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double measuredSeconds) {
    const double real = fixedFrameSeconds_ > 0 ? fixedFrameSeconds_ : std::max(0.0, measuredSeconds);
    unscaledDeltaTime_ = static_cast<float>(std::min(real, static_cast<double>(kMaxFrameSeconds)));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace platform
