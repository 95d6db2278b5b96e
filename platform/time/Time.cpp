#include "platform/time/Time.h"

#include <algorithm>

#include "platform/time/LocalClock.h"
#include "platform/time/ServiceClock.h"

namespace platform {

void Time::BeginFrame(double measuredSeconds) {
    const double real = fixedFrameSeconds_ > 0 ? fixedFrameSeconds_ : std::max(0.0, measuredSeconds);
    unscaledDeltaTime_ = static_cast<float>(std::min(real, static_cast<double>(kMaxFrameSeconds)));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
    // A clock set for the run moves on with the frames, not with the wall; so do the services'
    // clock in a fixed-step run, and what they answer is there for this frame's drain.
    LocalClock::Advance(unscaledDeltaTime_);
    ServiceClock::Advance(unscaledDeltaTime_);
}

}  // namespace platform
