#pragma once
// A 20 x 20 ground with a wall across its middle, for navigation tests.
#include "TestWorld.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"

namespace gyre::testing {

class NavScene : public TestWorld {
protected:
    platform::NavMesh& navMesh() { return world.Service<platform::NavMesh>(); }

    platform::SceneObject& Slab(const char* name, platform::Vec3 centre, platform::Vec3 size, bool walkable) {
        platform::SceneObject& o = world.CreateObject(name);
        o.transform().position(centre);
        o.Add<platform::BoxCollider>().size(size);
        o.Add<platform::NavMeshSource>().walkable(walkable);
        return o;
    }
    // Ground's top at y = 0; the wall runs along z from -6 to 6 at x = 0.
    void GroundWithWall() {
        Slab("Ground", {0, -0.5f, 0}, {20, 1, 20}, true);
        Slab("Wall", {0, 1, 0}, {1, 2, 12}, false);
    }
};

}  // namespace gyre::testing
