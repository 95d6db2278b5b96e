#pragma once
// One stage marker of the home page's stage track: a passed or not-yet-passed picture.
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace gyre {

class UILevelItem : public platform::Component {
public:
    platform::Ref<platform::ui::Image> image;
    platform::AssetRef<platform::ui::Sprite> noPassSprite;
    platform::AssetRef<platform::ui::Sprite> passSprite;

    void IsPass(bool passed);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
