#pragma once
// Creating a template where the enemies need it: at a place and turn, optionally under a parent.
// An empty reference makes nothing; a template that cannot be made is logged and makes nothing.
#include "platform/content/NamedRef.h"
#include "platform/math/Math.h"

namespace platform {
class SceneObject;
class Transform;
class World;
}  // namespace platform

namespace gyre {

platform::SceneObject* SpawnTemplate(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                                     platform::Quat rotation, platform::Transform* parent = nullptr);
// From the world's pool of the template (bullets, soldiers, wrecks): an idle instance when there
// is one, handed out as authored; given back with Pool::Release.
platform::SceneObject* SpawnPooled(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                                   platform::Quat rotation, platform::Transform* parent = nullptr);
// Under `parent` with zero local position and no local rotation (muzzle flashes), from the pool.
platform::SceneObject* SpawnPooledAt(platform::World& world, const platform::TemplateRef& prefab,
                                     platform::Transform& parent);
// Under `parent` with zero local position and no local rotation.
platform::SceneObject* SpawnTemplateAt(platform::World& world, const platform::TemplateRef& prefab,
                                       platform::Transform& parent);

}  // namespace gyre
