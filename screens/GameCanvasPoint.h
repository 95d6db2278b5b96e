#pragma once
// Where a world position shows on the game screen's canvas, origin in its middle, depth ignored.
#include "platform/math/Math.h"

namespace platform {
class Component;
}

namespace gyre {

// Through the scene's screen controller (UIGame.WorldToCanvas); in a scene without one, through
// the canvas above `from` and the main camera; the origin when there is neither.
platform::Vec2 GameCanvasPoint(const platform::Component& from, platform::Vec3 world);

}  // namespace gyre
