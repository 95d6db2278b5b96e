/*
 * Reads a light's settings from content and enters the light in its world's RenderScene list on
 * activation.
 */
#include "platform/render/Light.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<Light>("Light");

}  // namespace

void Light::Reflect(FieldVisitor& v) {
    v.Field("lightType", type);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
}

void Light::OnActivate() { RenderScene::Add(world().Service<RenderScene>().lights, this); }
// Must name the same list as OnActivate, or that list would keep a light that is no longer active.
void Light::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().lights, this); }

}  // namespace platform
