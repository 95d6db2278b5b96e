#pragma once
// Where engine systems send outlines for a debug view (collider shapes, the navigation mesh):
// world-space line segments, drawn by whoever implements it.
#include "platform/math/Math.h"

namespace platform {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Line(Vec3 from, Vec3 to, Color color) = 0;
};

}  // namespace platform
