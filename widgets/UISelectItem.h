#pragma once
// The reward-card page of the bonus scene: three face-up cards, one free, the others for an
// advert each, and a fresh hand for an advert before the first pick.
#include "platform/content/Event.h"
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace gyre {

class UICardItem;

class UISelectItem : public platform::Component {
public:
    platform::TemplateRef cardItem;
    platform::Ref<platform::SceneObject> items;
    platform::Ref<platform::SceneObject> continueButton;
    platform::Ref<platform::SceneObject> rollButton;
    platform::Event OnContinueEvent;
    bool _firstStage = false;

    // Writing true deals a new hand.
    void firstStage(bool value);

    // Deals three new cards, never the same buff twice.
    void Roll();
    // Rewarded video "RefreshCard": when granted, a new hand.
    void OnRoll();
    // Takes the card and gives the player what it grants.
    void SelectItem(UICardItem& card);
    void OnContinue();

    // The dealt cards, in deal order.
    std::vector<UICardItem*> Cards() const;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void OnActivate() override;

private:
    void OnCardTapped(UICardItem& card);
    platform::Routine Tip();
};

}  // namespace gyre
