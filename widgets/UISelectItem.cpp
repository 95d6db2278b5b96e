/*
 * Deals a hand of up to three cards, gives the first one tapped for free and asks a rewarded video
 * for each further one. A tap goes through OnCardTapped to SelectItem, directly or from the
 * video's callback, and SelectItem applies the card. The hand is not stored: Cards reads it from
 * the children of `items`, so Roll replaces it by replacing those children.
 */
#include "widgets/UISelectItem.h"

#include <vector>

#include "ads/LocalAdManager.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "progress/BuffData.h"
#include "progress/CardItem.h"
#include "tween/TweenScale.h"
#include "widgets/UICardItem.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UISelectItem>("UISelectItem")
                            .Method("Roll", &UISelectItem::Roll)
                            .Method("OnRoll", &UISelectItem::OnRoll)
                            .Method("OnContinue", &UISelectItem::OnContinue);

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void UISelectItem::Reflect(platform::FieldVisitor& v) {
    v.Field("cardItem", cardItem);
    v.Field("items", items);
    v.Field("continueButton", continueButton);
    v.Field("rollButton", rollButton);
    v.Field("OnContinueEvent", OnContinueEvent);
}

// Each activation deals a fresh hand first, then starts the hint that pulses its cards.
void UISelectItem::OnActivate() {
    Roll();
    StartRoutine(Tip());
}

void UISelectItem::firstStage(bool value) {
    _firstStage = value;
    if (value) Roll();
}

std::vector<UICardItem*> UISelectItem::Cards() const {
    std::vector<UICardItem*> out;
    const platform::SceneObject* parent = items.get();
    if (!parent) return out;
    for (platform::Transform* child : parent->transform().children()) {
        platform::SceneObject& o = child->object();
        // Cards of the previous hand can still be children while they await destruction; without
        // this test they would count as part of the new one.
        if (o.IsDestroying()) continue;
        if (UICardItem* card = o.Get<UICardItem>()) out.push_back(card);
    }
    return out;
}

void UISelectItem::Roll() {
    platform::SceneObject* parent = items.get();
    if (!parent) return;
    for (platform::Transform* child : parent->transform().children()) {
        // Hidden at once, so the old hand does not show beside the new one until its destruction
        // completes.
        child->object().SetActive(false);
        world().Destroy(child->object());
    }
    // Buffs dealt so far in this hand, passed to each following draw; other kinds of card are not
    // recorded.
    std::vector<const BuffData*> shown;
    for (int i = 0; i < 3; ++i) {
        auto made = platform::Assets::Instantiate(world(), cardItem.name, &parent->transform());
        if (!made) {
            platform::Log::Error(made.error().file + ": " + made.error().reason);
            // A template that cannot be made would fail for the next card too, so the deal ends
            // with the cards it has.
            return;
        }
        UICardItem* card = made.value()->Get<UICardItem>();
        if (!card) continue;
        if (const std::optional<CardItem> dealt = CardItem::RandomCardItem(shown)) {
            card->cardItem(*dealt);
            if (dealt->Type == CardItem::CardItemType::Buff && dealt->Buff) shown.push_back(dealt->Buff);
        }
        // A new hand starts without advert buttons, which is what makes its first pick free.
        card->showAdButton(false);
        card->OnSelectedEvent.Subscribe(*this, [this, tapped = platform::Ref<UICardItem>(card)](const CardItem&) {
            if (UICardItem* live = tapped.get()) OnCardTapped(*live);
        });
    }
}

void UISelectItem::OnCardTapped(UICardItem& card) {
    // The advert button doubles as the state: when it is up, a free card was already taken from
    // this hand. The reward comes through a callback, so the page and the card are held as handles
    // and checked again there.
    if (card.showAdButton()) {
        LocalAdManager::Instance().ShowRewardedVideo(
            BaseAd::ExtraCard, [self = platform::Ref<UISelectItem>(this), tapped = platform::Ref<UICardItem>(card)] {
                UISelectItem* page = self.get();
                UICardItem* live = tapped.get();
                // One reward takes one card once, even if the hand changed meanwhile.
                if (page && live && !live->IsSelect() && !live->object().IsDestroying()) page->SelectItem(*live);
            });
        return;
    }
    if (!card.IsSelect()) SelectItem(card);
}

void UISelectItem::SelectItem(UICardItem& card) {
    // Runs before Select, while the tapped card still counts as untaken. With cards A, B and C,
    // tapping A puts the button on B and C; earning B then clears B's, keeps C's and skips A.
    for (UICardItem* other : Cards()) {
        if (!other->IsSelect()) other->showAdButton(other != &card);
    }
    // Marked before Apply, so that IsSelect already turns away a further tap on this card.
    card.Select();
    Show(continueButton, true);
    Show(rollButton, false);
    if (card.cardItem()) card.cardItem()->Apply();
}

void UISelectItem::OnRoll() {
    // The new hand is dealt from the callback, not on the button press, and only if the page still
    // exists.
    LocalAdManager::Instance().ShowRewardedVideo(BaseAd::RefreshCard, [self = platform::Ref<UISelectItem>(this)] {
        if (UISelectItem* page = self.get()) page->Roll();
    });
}

void UISelectItem::OnContinue() { OnContinueEvent.Invoke(); }

// Pulses the cards one after another, half a second apart: three cards start at 2, 2.5 and 3
// seconds after activation.
platform::Routine UISelectItem::Tip() {
    co_await platform::WaitSeconds(2);
    // Handles, not pointers: a new hand may be dealt while this waits.
    std::vector<platform::Ref<UICardItem>> hand;
    // Collected after the wait, so a hand dealt during those two seconds is the one that pulses.
    for (UICardItem* card : Cards()) hand.emplace_back(card);
    for (const platform::Ref<UICardItem>& card : hand) {
        if (UICardItem* live = card.get(); live && !live->object().IsDestroying()) {
            if (auto* pulse = live->Get<TweenScale>()) {
                pulse->valueIn = {1.3f, 1.3f, 1.3f};
                pulse->In();
            }
        }
        co_await platform::WaitSeconds(0.5f);
        // Looked up again because the card may have gone during the half second. The target is set
        // back to 0.9 without starting the tween, ready for its next In.
        if (UICardItem* live = card.get()) {
            if (auto* pulse = live->Get<TweenScale>()) pulse->valueIn = {0.9f, 0.9f, 0.9f};
        }
    }
}

}  // namespace gyre
