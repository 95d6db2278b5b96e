/*
 * Registers the sprite component under its content name, loads its picture once on creation and
 * lists it in the world's RenderScene only while it is active. Activation and deactivation must
 * stay paired, because the scene list receives the bare `this` pointer.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<SpriteRenderer>("SpriteRenderer");

}  // namespace

void SpriteRenderer::Reflect(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("billboard", billboard);
    v.Field("additive", additive);
}

void SpriteRenderer::Create() {
    if (sprite.empty()) return;
    auto loaded = Texture::Load(sprite.name);
    if (loaded) {
        image_ = loaded.value();
    } else {
        // A failed load is only logged: `image_` stays null, as for an empty name.
        Log::Error(loaded.error().Message());
    }
}

void SpriteRenderer::OnActivate() { RenderScene::Add(world().Service<RenderScene>().sprites, this); }
void SpriteRenderer::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().sprites, this); }

}  // namespace platform
