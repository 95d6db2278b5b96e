#pragma once
// Window events to Input: the mouse stands in for the finger, touches are the finger where the
// device has them, keys and typed text pass through. Positions come out in drawable pixels.
#include "platform/math/Math.h"

union SDL_Event;

namespace platform {

class Input;

class SdlInput {
public:
    // `drawableSize` scales touch positions (SDL gives them 0..1); `pixelsPerPoint` scales mouse
    // positions on high-density screens.
    static void Feed(const SDL_Event& event, Vec2 drawableSize, float pixelsPerPoint, Input& input);
};

}  // namespace platform
