#pragma once
// Idle instances of templates, handed out again instead of made anew. A pooled object given back
// is deactivated at once (its bodies and shapes kept) and waits under no parent; taken again it is
// placed and activated, and its components hear OnActivate as on any activation (the start step
// ran only the first time). A world service: `Pool::Of(world)`.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace platform {

class SceneObject;
class Transform;
class World;

class Pool {
public:
    explicit Pool(World& world) : world_(world) {}
    static Pool& Of(World& world);

    // An instance of the template placed at `position` and `rotation` under `parent`: an idle one
    // when there is one, else a new one that comes back here when given back.
    Loaded<SceneObject*> Spawn(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Gives a spawned object back. A part of one (an effect nested in a pooled effect that ended
    // before the rest) is only deactivated, and is active again when the object is next taken;
    // any other object is destroyed (at the end of the frame).
    void Release(SceneObject& object);
    // Whether the object was made by a pool (and goes back to it when given back).
    static bool Pooled(const SceneObject& object);
    // Whether the object or one above it was made by a pool.
    static bool InPooled(const SceneObject& object);
    // Instances of the template waiting to be taken.
    std::size_t IdleCount(std::string_view templateName) const;

private:
    World& world_;
    std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> idle_;
};

}  // namespace platform
