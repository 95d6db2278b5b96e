#pragma once
// Pictures of the store and card widgets: a card colour's background (its sprite when the
// template names one, else the colour itself on the template's shape), and a record's picture by
// name, shown only when the content has it.
#include <string_view>

#include "platform/content/NamedRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "progress/CardItem.h"

namespace gyre {

class StorePictures {
public:
    struct Backgrounds {
        const platform::AssetRef<platform::ui::Sprite>* red;
        const platform::AssetRef<platform::ui::Sprite>* blue;
        const platform::AssetRef<platform::ui::Sprite>* purple;
        const platform::AssetRef<platform::ui::Sprite>* orange;
        const platform::AssetRef<platform::ui::Sprite>* green;
    };

    static platform::Color ColourOf(CardItem::CardColor color);
    static void Background(platform::ui::Image& image, const Backgrounds& backgrounds, CardItem::CardColor color);
    // False (and the image unchanged) when there is no sprite of that name.
    static bool Picture(platform::ui::Image& image, std::string_view spriteName);
};

}  // namespace gyre
