#pragma once
// One face-up card: a reward card of the bonus scene (taken free or for an advert) or a weapon
// card of the success store (bought with coins). A tap raises `OnSelectedEvent` with the card.
#include <optional>

#include "platform/content/NamedRef.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progress/CardItem.h"

namespace gyre {

class UIWeaponStars;

class UICardItem : public platform::Component, public platform::ui::PointerClickHandler {
public:
    // The colour of a greyed button: 130/255 on every channel.
    static constexpr float kGrey = 130.0f / 255.0f;

    platform::Ref<platform::ui::Image> backgroundImage;
    platform::AssetRef<platform::ui::Sprite> redBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> blueBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> purpleBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> orangeBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> greenBackgroundImage;
    platform::AssetRef<platform::ui::Sprite> selectedBackgroundImage;
    platform::Ref<platform::ui::Text> title;
    platform::Ref<platform::ui::Text> subTitle;
    platform::Ref<platform::ui::Image> itemImage;
    platform::AssetRef<platform::ui::Sprite> addHPSprite;
    platform::AssetRef<platform::ui::Sprite> addCoinSprite;
    platform::AssetRef<platform::ui::Sprite> addShieldSprite;
    platform::Ref<UIWeaponStars> weaponStars;
    platform::Ref<platform::SceneObject> content;
    platform::Ref<platform::SceneObject> ownedObject;
    platform::Ref<platform::ui::Image> adButton;
    platform::Ref<platform::ui::Text> buttonText;
    platform::Subject<CardItem> OnSelectedEvent;
    bool _showAdButton = true;
    int _coin = 0;
    bool _adDisabled = false;
    std::optional<CardItem> _cardItem;

    const std::optional<CardItem>& cardItem() const { return _cardItem; }
    void cardItem(const CardItem& card);
    bool showAdButton() const { return _showAdButton; }
    void showAdButton(bool value);
    int coin() const { return _coin; }
    // A price in the store: shown on the button, greyed when the player has fewer coins.
    void coin(int value);
    bool adDisabled() const { return _adDisabled; }
    void adDisabled(bool value);
    // Taken: the owned badge is up.
    bool IsSelect() const;

    // Raises OnSelectedEvent unless the face is hidden or the advert button is greyed out.
    void OnSelectItem();
    // Marks the card taken.
    void Select();
    void OnPointerClick(const platform::ui::PointerEvent* event) override;

    void Reflect(platform::FieldVisitor& v) override;

private:
    void ButtonColour(bool white);
};

}  // namespace gyre
