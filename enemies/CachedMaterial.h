#pragma once
// A content material put on a renderer, loaded once and kept: figures switch materials at every
// death and every return from their pool, many times a second, and loading by name each time
// makes its lookup strings anew.
#include <memory>
#include <string>

#include "platform/content/NamedRef.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace gyre {

class CachedMaterial {
public:
    // Puts `ref` on `renderer` as MeshRenderer::sharedMaterial(ref) does (an empty one: the plain
    // default; a missing one is logged and the renderer keeps what it has).
    void PutOn(platform::MeshRenderer& renderer, const platform::AssetRef<platform::Material>& ref) {
        if (ref.empty()) {
            renderer.material = ref;
            renderer.sharedMaterial(std::shared_ptr<const platform::Material>{});
            return;
        }
        if (!loaded_ || name_ != ref.name) {
            auto loaded = platform::Material::Load(ref.name);
            if (!loaded) {
                platform::Log::Error(loaded.error().Message());
                return;
            }
            loaded_ = loaded.value();
            name_ = ref.name;
        }
        renderer.material = ref;
        renderer.sharedMaterial(loaded_);
    }

private:
    std::string name_;
    std::shared_ptr<const platform::Material> loaded_;
};

}  // namespace gyre
