/*
 * Reads an outline's colour and width from content and lists it in the world's RenderScene on
 * activation.
 */
#include "platform/render/Outline.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<Outline>("Outline");

}  // namespace

void Outline::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("width", width);
}

void Outline::OnActivate() { RenderScene::Add(world().Service<RenderScene>().outlines, this); }
// Must take the outline off the same list that OnActivate used, or it would stay listed after
// being disabled.
void Outline::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().outlines, this); }

}  // namespace platform
