/*
 * Fills a card widget from a CardItem and reports when the player picks it. Setting the card
 * stores it and refreshes texts, picture, stars and background; a click then passes the checks in
 * OnSelectItem and publishes the stored card. Select only marks the card as taken and publishes
 * nothing. The price and the ad state share one button, whose colour is whatever was set last.
 */
#include "widgets/UICardItem.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/BuffData.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"
#include "progress/TextUtils.h"
#include "progress/WeaponData.h"
#include "widgets/StorePictures.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UICardItem>("UICardItem")
                            .Method("OnSelectItem", &UICardItem::OnSelectItem)
                            .Method("Select", &UICardItem::Select);

// An empty reference keeps the sprite the image already has.
void Sprite(platform::ui::Image& image, const platform::AssetRef<platform::ui::Sprite>& sprite) {
    if (!sprite.empty()) image.sprite = sprite;
}

// A buff's description in the player's language: the term "buff_" + its key, else as authored.
std::string BuffText(const BuffData& buff) {
    if (buff.key.empty()) return buff.desc;
    const std::string term = "buff_" + buff.key;
    std::string text = TextUtils::Loc(term);
    // Getting the term itself back counts as having no translation. For the key "fire" the term is
    // "buff_fire"; if Loc returns "buff_fire", the authored desc is shown.
    return text == term ? buff.desc : text;
}
}  // namespace

void UICardItem::Reflect(platform::FieldVisitor& v) {
    v.Field("backgroundImage", backgroundImage);
    v.Field("redBackgroundImage", redBackgroundImage);
    v.Field("blueBackgroundImage", blueBackgroundImage);
    v.Field("purpleBackgroundImage", purpleBackgroundImage);
    v.Field("orangeBackgroundImage", orangeBackgroundImage);
    v.Field("greenBackgroundImage", greenBackgroundImage);
    v.Field("selectedBackgroundImage", selectedBackgroundImage);
    v.Field("title", title);
    v.Field("subTitle", subTitle);
    v.Field("itemImage", itemImage);
    v.Field("addHPSprite", addHPSprite);
    v.Field("addCoinSprite", addCoinSprite);
    v.Field("addShieldSprite", addShieldSprite);
    v.Field("weaponStars", weaponStars);
    v.Field("content", content);
    v.Field("ownedObject", ownedObject);
    v.Field("adButton", adButton);
    v.Field("buttonText", buttonText);
    v.Field("_showAdButton", _showAdButton);
}

void UICardItem::cardItem(const CardItem& card) {
    // Kept for OnSelectItem, which publishes this card.
    _cardItem = card;
    platform::ui::Text* heading = title.get();
    platform::ui::Text* info = subTitle.get();
    platform::ui::Image* picture = itemImage.get();
    UIWeaponStars* stars = weaponStars.get();
    // Default text for every type; a buff replaces it below with its own description.
    if (info) info->Value(card.Info);
    // Cleared first so that a widget reused for another type does not keep a weapon's stars.
    if (stars) stars->StarCount(0);
    switch (card.Type) {
        case CardItem::CardItemType::AddHP:
            if (heading) heading->Value(TextUtils::Loc("card_hp"));
            if (picture) Sprite(*picture, addHPSprite);
            break;
        case CardItem::CardItemType::AddCoin:
            if (heading) heading->Value(TextUtils::Loc("card_coin"));
            if (picture) Sprite(*picture, addCoinSprite);
            break;
        case CardItem::CardItemType::AddShield:
            if (heading) heading->Value(TextUtils::Loc("card_armor"));
            if (picture) Sprite(*picture, addShieldSprite);
            break;
        case CardItem::CardItemType::Buff:
            if (heading) heading->Value(TextUtils::Loc("card_buff"));
            // Without a buff record the heading is still set, while the picture stays and the text
            // remains card.Info.
            if (card.Buff) {
                if (picture) StorePictures::Picture(*picture, card.Buff->sprite);
                if (info) info->Value(BuffText(*card.Buff));
            }
            break;
        case CardItem::CardItemType::NewWeapon:
        case CardItem::CardItemType::NewWeapon2:
            // Both weapon types look the same here. Without a weapon record, the heading and
            // picture keep their previous content.
            if (card.Weapon) {
                if (heading) heading->Value(TextUtils::Loc(card.Weapon->name));
                if (picture) StorePictures::Picture(*picture, card.Weapon->imageSprite);
                if (stars) stars->StarCount(card.Weapon->starLevel);
            }
            break;
    }
    // Done last and for every type, since the background depends on the card's colour and not on
    // its type. It also replaces the look that Select gave the card.
    if (auto* background = backgroundImage.get()) {
        StorePictures::Background(*background,
                                  {&redBackgroundImage, &blueBackgroundImage, &purpleBackgroundImage,
                                   &orangeBackgroundImage, &greenBackgroundImage},
                                  card.Color);
    }
}

// The flag is stored even without a button, because OnSelectItem reads it.
void UICardItem::showAdButton(bool value) {
    _showAdButton = value;
    if (auto* button = adButton.get()) button->object().SetActive(value);
}

// Shows the price on the ad button and activates that button without changing _showAdButton.
void UICardItem::coin(int value) {
    _coin = value;
    if (auto* button = adButton.get()) button->object().SetActive(true);
    if (auto* text = buttonText.get()) text->Value(CoinUtils::ConvertToCoinString(value));
    // Compared once, at this call: with a price of 100, a balance of 100 gives white and 99 gives
    // grey. Call coin again after the balance changes to refresh the colour.
    ButtonColour(PlayerManager::coin() >= value);
}

// Overwrites the colour that coin chose, so the later of the two calls decides it.
void UICardItem::adDisabled(bool value) {
    _adDisabled = value;
    ButtonColour(!value);
}

void UICardItem::ButtonColour(bool white) {
    // Grey goes into the alpha channel as well as the three colours.
    if (auto* button = adButton.get()) button->color = white ? platform::Color{1, 1, 1, 1} : platform::Color{kGrey, kGrey, kGrey, kGrey};
}

// The owned marker's own active flag is the only record of selection; without that object the
// answer is always false.
bool UICardItem::IsSelect() const {
    const platform::SceneObject* owned = ownedObject.get();
    return owned && owned->activeSelf();
}

void UICardItem::OnSelectItem() {
    const platform::SceneObject* face = content.get();
    // Ignores picks while the card's face is hidden, either itself or through a parent. With no
    // content object assigned, this check is skipped.
    if (face && !face->activeInHierarchy()) return;
    // A disabled ad blocks the pick only on cards that show the ad button through showAdButton.
    if (_adDisabled && _showAdButton) return;
    // Nothing is published before a card has been set.
    if (_cardItem) OnSelectedEvent.Publish(*_cardItem);
}

// Uses the same path as the bound OnSelectItem method, so both obey the same checks.
void UICardItem::OnPointerClick(const platform::ui::PointerEvent*) { OnSelectItem(); }

void UICardItem::Select() {
    // From here on IsSelect returns true.
    if (auto* owned = ownedObject.get()) owned->SetActive(true);
    if (auto* background = backgroundImage.get()) {
        // Without a taken sprite the present colour is scaled by 0.45: the red tint 0.80, 0.22,
        // 0.20 becomes 0.36, 0.099, 0.09, with alpha set to 1.
        if (!selectedBackgroundImage.empty()) {
            background->sprite = selectedBackgroundImage;
            background->color = {1, 1, 1, 1};
        } else {
            // No picture for a taken card: its colour dims.
            background->color = {background->color.r * 0.45f, background->color.g * 0.45f, background->color.b * 0.45f, 1};
        }
    }
}

}  // namespace gyre
