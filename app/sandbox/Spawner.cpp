/*
 * Adds one instance of the prefab per call to Spawn, which is registered by name so that an event
 * can call it; there is no timer here, so the caller sets the pace.
 */
#include "app/sandbox/Spawner.h"

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre::sandbox {
namespace {
const auto registered = platform::ComponentType<Spawner>("Spawner").Method("Spawn", &Spawner::Spawn);
}

void Spawner::Reflect(platform::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("parent", parent);
    v.Field("lifetime", lifetime);
}

void Spawner::Spawn() {
    if (prefab.empty()) return;
    platform::Transform* under = parent ? &parent->transform() : &transform();
    auto made = platform::Assets::Instantiate(world(), prefab.name, under);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return;
    }
    ++spawned;
    platform::SceneObject& instance = *made.value();
    // The count goes up only on success, so x runs 1, 2, 3, 4, 0 and repeats, relative to the
    // parent.
    instance.transform().localPosition(platform::Vec3{static_cast<float>(spawned % 5), 0, 0});
    world().Destroy(instance, lifetime);
}

}  // namespace gyre::sandbox
