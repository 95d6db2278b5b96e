#pragma once
// A picture in the world: a quad of `size` world units centred on its object, turned with the
// object or, as a billboard, always facing the camera. Drawn with the transparent objects.
#include <memory>

#include "platform/content/NamedRef.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

class SpriteRenderer : public Component {
public:
    AssetRef<Texture> sprite;  // empty: a plain quad
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    bool billboard = false;
    bool additive = false;

    void Reflect(FieldVisitor& v) override;
    const Image* image() const { return image_.get(); }

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::shared_ptr<const Image> image_;
};

}  // namespace platform
