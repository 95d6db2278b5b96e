#pragma once
// The pop-up that offers coins for a rewarded video when the player cannot pay. Whoever opens it
// passes what to do when it closes (the store refreshes its prices).
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace gyre {

class UIWeaponListBounsPopup : public platform::Component {
public:
    platform::Ref<platform::ui::Text> coinText;
    int coin = 500;
    std::function<void()> outAction;

    // Shows the offer of `coin` coins; `action` runs when the pop-up closes, with or without the reward.
    void In(int coin, std::function<void()> action);
    // Rewarded video "StoreGet": when granted, the coins are added and the pop-up closes.
    void OnGet();
    void OnClose();

    void Reflect(platform::FieldVisitor& v) override;

private:
    void Close();
};

}  // namespace gyre
