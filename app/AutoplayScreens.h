#pragma once
// Autoplay between fights, through the screens' controls as a steady player would: starts the
// current stage from the home page, takes a weapon trial or the coin multiplier when a rewarded
// video is ready, leaves the store and the piece page, revives once a level by video and then
// restarts, resumes a paused level and continues from the bonus scene.
#include <string_view>

#include "app/AutoplayPointer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace gyre {

class GameManager;
class UIGame;

class AutoplayScreens {
public:
    // True while a screen other than the fight wants the finger (a click may be under way).
    bool Run(platform::World& world, AutoplayPointer& pointer);

private:
    // Clicks the control at `path` below the UI root when a person could touch it now.
    bool Click(platform::World& world, AutoplayPointer& pointer, std::string_view path);

    static constexpr int kSettleFrames = 12;

    platform::Ref<UIGame> screen_;
    int settle_ = 0;  // frames to wait after a click before the next
    platform::Ref<GameManager> level_;
    bool revived_ = false;
    bool multiplied_ = false;
};

}  // namespace gyre
