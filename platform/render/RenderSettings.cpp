/*
 * Finds the environment a world is drawn with: components enter the RenderScene list as they
 * activate, and Of reads its front.
 */
#include "platform/render/RenderSettings.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<RenderSettings>("RenderSettings");

}  // namespace

void Environment::Reflect(FieldVisitor& v) {
    v.Field("skyTop", skyTop);
    v.Field("skyHorizon", skyHorizon);
    v.Field("skyBottom", skyBottom);
    v.Field("ambientSky", ambientSky);
    v.Field("ambientGround", ambientGround);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
}

// The earliest activated component still active wins; a later one takes over only once those
// before it deactivate. The result refers into that component, so fetch it again rather than keep
// it.
const Environment& RenderSettings::Of(World& world) {
    static const Environment defaults;
    const auto& all = world.Service<RenderScene>().settings;
    return all.empty() ? defaults : all.front()->environment;
}

void RenderSettings::OnActivate() { RenderScene::Add(world().Service<RenderScene>().settings, this); }
void RenderSettings::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().settings, this); }

}  // namespace platform
