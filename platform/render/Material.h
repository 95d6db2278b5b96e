#pragma once
// How a surface looks: colour, an optional texture, lit or unlit, and how it blends. Materials
// are shared content (content/materials/<name>.json, "material:NAME" in templates); vertex
// colours always tint, and a blended material draws vertex alpha as transparency.
#include <memory>
#include <string>

#include "platform/content/FieldVisitor.h"
#include "platform/content/LoadError.h"
#include "platform/content/NamedRef.h"
#include "platform/math/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform {

// Opaque writes depth and draws first; Transparent and Additive draw after, back to front.
enum class BlendMode { Opaque, Transparent, Additive };

template <>
struct EnumNames<BlendMode> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Opaque", 0}, {"Transparent", 1}, {"Additive", 2}}};
};

struct Material {
    static constexpr const char* kAssetKind = "material";

    Color color{1, 1, 1, 1};
    AssetRef<Texture> texture;
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    std::shared_ptr<const Image> image;  // the texture, decoded when loaded

    void Reflect(FieldVisitor& v);
    bool transparent() const { return blend != BlendMode::Opaque; }

    // Loaded once and shared; the error names the file and the JSON path.
    static Loaded<std::shared_ptr<const Material>> Load(const std::string& name);
    // White, lit and opaque: what a renderer without a material draws with.
    static std::shared_ptr<const Material> Default();
};

}  // namespace platform
