#pragma once
// Where a world position shows on the game screen's canvas, origin in its middle, depth ignored.
#include "platform/math/Math.h"

namespace platform {
class Component;
}

namespace gyre {

// Through the canvas above `from` and the scene's main camera; the origin when there is neither.
platform::Vec2 GameCanvasPoint(const platform::Component& from, platform::Vec3 world);

}  // namespace gyre
