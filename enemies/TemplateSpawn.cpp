/*
 * Places templates in the world in four ways: newly made or taken from the pool, at a given pose
 * or on a parent. New ones go through Make and are posed afterwards, while pooled ones hand their
 * pose to the pool's Spawn. A null result means the reference was empty or the template failed, so
 * callers must test it before use.
 */
#include "enemies/TemplateSpawn.h"

#include "platform/content/Assets.h"
#include "platform/content/Pool.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {

// An empty reference returns quietly, while a named template that fails is logged. The pose is
// left to the caller.
platform::SceneObject* Make(platform::World& world, const platform::TemplateRef& prefab, platform::Transform* parent) {
    if (prefab.empty()) return nullptr;
    auto made = platform::Assets::Instantiate(world, prefab.name, parent);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return nullptr;
    }
    return made.value();
}

}  // namespace

platform::SceneObject* SpawnTemplate(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                                     platform::Quat rotation, platform::Transform* parent) {
    platform::SceneObject* made = Make(world, prefab, parent);
    if (made) {
        // Set after parenting and through the world setters, so a parent does not shift the
        // result.
        made->transform().position(position);
        made->transform().rotation(rotation);
    }
    return made;
}

platform::SceneObject* SpawnPooled(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                                   platform::Quat rotation, platform::Transform* parent) {
    if (prefab.empty()) return nullptr;
    auto made = platform::Pool::Of(world).Spawn(prefab.name, position, rotation, parent);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return nullptr;
    }
    return made.value();
}

platform::SceneObject* SpawnPooledAt(platform::World& world, const platform::TemplateRef& prefab,
                                     platform::Transform& parent) {
    if (prefab.empty()) return nullptr;
    // The parent's own pose is the same place as the zero local pose set below, so Spawn is given
    // the final position from the start.
    auto made = platform::Pool::Of(world).Spawn(prefab.name, parent.position(), parent.rotation(), &parent);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return nullptr;
    }
    // Written outright, so the instance sits exactly on the parent whatever local offset it came
    // with.
    made.value()->transform().localPosition(platform::Vec3{0, 0, 0});
    made.value()->transform().localRotation(platform::kIdentityQuat);
    return made.value();
}

platform::SceneObject* SpawnTemplateAt(platform::World& world, const platform::TemplateRef& prefab,
                                       platform::Transform& parent) {
    platform::SceneObject* made = Make(world, prefab, &parent);
    if (made) {
        // Replaces the position and rotation the template's root was authored with; its scale is
        // left alone.
        made->transform().localPosition(platform::Vec3{0, 0, 0});
        made->transform().localRotation(platform::kIdentityQuat);
    }
    return made;
}

}  // namespace gyre
