#include "platform/render/MeshRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<MeshRenderer>("MeshRenderer");

}  // namespace

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("material", material);
    v.Field("color", block_.color);
}

void MeshRenderer::Create() {
    if (!shared_) sharedMaterial(material);
}

const Material& MeshRenderer::sharedMaterial() const { return shared_ ? *shared_ : *Material::Default(); }

void MeshRenderer::sharedMaterial(std::shared_ptr<const Material> value) { shared_ = std::move(value); }

void MeshRenderer::sharedMaterial(const AssetRef<Material>& ref) {
    if (ref.empty()) return;
    auto loaded = Material::Load(ref.name);
    if (!loaded) {
        Log::Error(loaded.error().Message());
        return;
    }
    material = ref;
    shared_ = loaded.value();
}

MeshFilter* MeshRenderer::filter() const {
    if (!filter_) filter_ = Get<MeshFilter>();
    return filter_.get();
}

void MeshRenderer::OnActivate() { RenderScene::Add(world().Service<RenderScene>().meshRenderers, this); }
void MeshRenderer::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().meshRenderers, this); }

}  // namespace platform
