/*
 * Connects an object's mesh to a material and to its own tint values. Create loads the material
 * named in content unless code has already set one, and activation enters the renderer in the
 * RenderScene list. Property blocks keep named values in small lists that are searched from the
 * front.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<MeshRenderer>("MeshRenderer");

template <class T>
std::optional<T> Named(const std::vector<std::pair<std::string, T>>& values, std::string_view name) {
    for (const auto& [key, value] : values) {
        if (key == name) return value;
    }
    return std::nullopt;
}

template <class T>
void SetNamed(std::vector<std::pair<std::string, T>>& values, std::string_view name, T value) {
    for (auto& [key, held] : values) {
        if (key == name) {
            held = value;
            return;
        }
    }
    values.emplace_back(std::string(name), value);
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetNamed(floats, name, value); }

// "_Color" is kept in its own field and never enters the list, so GetColor returns a value for it
// even when it was never set: white by default.
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    if (name == kColorName) {
        color = value;
        return;
    }
    SetNamed(colors, name, value);
}

std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view name) const { return Named(floats, name); }

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
    if (name == kColorName) return color;
    return Named(colors, name);
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("material", material);
    // Content writes straight into the property block, so a later SetPropertyBlock replaces this
    // colour too.
    v.Field("color", block_.color);
}

void MeshRenderer::Create() {
    if (!shared_) sharedMaterial(material);
}

// Falls back to the default material, so callers get a valid reference even when nothing was
// loaded or null was set.
const Material& MeshRenderer::sharedMaterial() const { return shared_ ? *shared_ : *Material::Default(); }

void MeshRenderer::sharedMaterial(std::shared_ptr<const Material> value) { shared_ = std::move(value); }

void MeshRenderer::sharedMaterial(const AssetRef<Material>& ref) {
    if (ref.empty()) return;
    auto loaded = Material::Load(ref.name);
    if (!loaded) {
        Log::Error(loaded.error().Message());
        return;
    }
    // The field changes only after a successful load, so it keeps naming the last content material
    // that was really applied.
    material = ref;
    shared_ = loaded.value();
}

MeshFilter* MeshRenderer::filter() const {
    // The lookup is cached, but repeated as long as no filter has been found, so one added later
    // is picked up.
    if (!filter_) filter_ = Get<MeshFilter>();
    return filter_.get();
}

void MeshRenderer::OnActivate() { world().Service<RenderScene>().meshRenderers.Add(this, drawnAt_); }
// Removal goes by place, not by pointer, so drawnAt_ must stay correct while the renderer is
// active.
void MeshRenderer::OnDeactivate() { world().Service<RenderScene>().meshRenderers.Remove(drawnAt_); }

}  // namespace platform
