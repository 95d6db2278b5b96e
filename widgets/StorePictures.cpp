/*
 * Chooses what a card or store image shows: a sprite for the card colour or a flat tint in its
 * place, and a record's picture looked up by name.
 */
#include "widgets/StorePictures.h"

#include <string>

#include "platform/content/Assets.h"

namespace gyre {

platform::Color StorePictures::ColourOf(CardItem::CardColor color) {
    switch (color) {
        case CardItem::CardColor::Red: return {0.80f, 0.22f, 0.20f, 1};
        case CardItem::CardColor::Blue: return {0.18f, 0.42f, 0.80f, 1};
        case CardItem::CardColor::Purple: return {0.52f, 0.27f, 0.76f, 1};
        case CardItem::CardColor::Orange: return {0.90f, 0.52f, 0.13f, 1};
        case CardItem::CardColor::Green: return {0.20f, 0.62f, 0.32f, 1};
    }
    // Reached only by a value outside the five cases.
    return {1, 1, 1, 1};
}

void StorePictures::Background(platform::ui::Image& image, const Backgrounds& backgrounds, CardItem::CardColor color) {
    const platform::AssetRef<platform::ui::Sprite>* sprite = nullptr;
    switch (color) {
        case CardItem::CardColor::Red: sprite = backgrounds.red; break;
        case CardItem::CardColor::Blue: sprite = backgrounds.blue; break;
        case CardItem::CardColor::Purple: sprite = backgrounds.purple; break;
        case CardItem::CardColor::Orange: sprite = backgrounds.orange; break;
        case CardItem::CardColor::Green: sprite = backgrounds.green; break;
    }
    // An unset pointer and an empty reference both fall through to the tint.
    if (sprite && !sprite->empty()) {
        image.sprite = *sprite;
        // White clears an earlier tint, which would otherwise colour the sprite.
        image.color = {1, 1, 1, 1};
        return;
    }
    image.color = ColourOf(color);
}

bool StorePictures::Picture(platform::ui::Image& image, std::string_view spriteName) {
    // Checked before the image is touched, so false means it still shows its old picture.
    if (spriteName.empty() || !platform::Assets::Exists("sprite", spriteName)) return false;
    image.SetSprite(std::string(spriteName));
    return true;
}

}  // namespace gyre
