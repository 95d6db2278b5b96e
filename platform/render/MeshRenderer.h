#pragma once
// Draws the mesh of the object's MeshFilter with a shared material, tinted by the renderer's
// own property block (per-renderer values that leave the shared material untouched).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter;

// Per-renderer shader values. The colour named "_Color" is `color`, which the drawing uses;
// other named floats and colours are carried for the shaders that read them.
struct MaterialPropertyBlock {
    static constexpr const char* kColorName = "_Color";

    MaterialPropertyBlock() = default;
    MaterialPropertyBlock(Color tint) : color(tint) {}

    Color color{1, 1, 1, 1};  // multiplies the material's colour
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;

    // A name is added once; later writes reuse its entry.
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
};

class MeshRenderer : public Component {
public:
    AssetRef<Material> material;  // empty: white, lit, opaque

    void Reflect(FieldVisitor& v) override;

    const Material& sharedMaterial() const;
    void sharedMaterial(std::shared_ptr<const Material> value);
    // Switches to a content material by name; a missing one logs and keeps the current.
    void sharedMaterial(const AssetRef<Material>& ref);

    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

    MeshFilter* filter() const;

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::shared_ptr<const Material> shared_;
    MaterialPropertyBlock block_;
    mutable Ref<MeshFilter> filter_;
    std::size_t drawnAt_ = ~std::size_t{0};  // its place in the scene's list while active
};

}  // namespace platform
