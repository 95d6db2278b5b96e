#pragma once
// A live copy of a scene object and its descendants: the same names, layers, places, active
// flags and components with every serialised field, as if made from the same template. References
// into the copied tree point at the copy's own objects; references outside it stay as they are.
// Pooled objects lent out under the tree (a muzzle flash on a gun) are the pool's and not copied.
// Run-time state that no field holds (velocities, particles, playing sounds) is not copied.
#include "platform/scene/SceneObject.h"

namespace gyre {

class ObjectCopy {
public:
    // The copy, a root of the world, created and awakened at once; its components get their
    // creation calls with every field already in place.
    static platform::SceneObject& Of(platform::SceneObject& original);
};

}  // namespace gyre
