/*
 * Works out, once per call of Run, which screen is showing and makes at most one click on it
 * towards the next gain. Run first lets Settle check the previous click against the game's own
 * state, then tries the card page, the open weapon list, the success store and the home page in
 * that order. A click on a card, slot, purchase or equip control leaves a Pending behind, and
 * Settle logs it only after the change can be seen. The handlers share wait_, which Click sets and
 * which they count down before they act again. Returning true keeps the finger here, and false
 * gives it up.
 */
#include "app/AutoplayShop.h"

#include <algorithm>

#include "ads/LocalAdManager.h"
#include "app/ShopLog.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "progress/BuffData.h"
#include "progress/CardItem.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "widgets/UICardItem.h"
#include "widgets/UIButton.h"
#include "widgets/UIPurchaseButton.h"
#include "widgets/UISelectItem.h"
#include "widgets/UIWeaponItem.h"
#include "widgets/UIWeaponList.h"
#include "widgets/UIWeaponListBounsPopup.h"

namespace gyre {
namespace {

// Frames between two clicks, so slides and fades have ended before the next look.
constexpr int kSettleFrames = 30;
// How long a click may take to show its effect (a rewarded video included).
constexpr int kPendingFrames = 1200;

// Empties `out` before looking, so pointers gathered on an earlier frame cannot linger in the
// reused vectors even when no root matches. Roots that are being destroyed are passed over.
template <class T>
void Collect(platform::World& world, std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    for (platform::SceneObject* root : world.roots()) {
        if (!root->IsDestroying()) root->GetAllInChildren(out, includeInactive);
    }
}

bool Owned(const WeaponData& weapon) { return WeaponManager::GetWeaponLevel(weapon) >= 1; }

// A strict order for std::sort: more stars first, then the higher price, then the name
// alphabetically. Three stars at price 500 come before two stars at 2000. The name settles full
// ties, so weapons with different names do not swap places between frames.
bool Better(const WeaponData* a, const WeaponData* b) {
    if (a->starLevel != b->starLevel) return a->starLevel > b->starLevel;
    if (a->price != b->price) return a->price > b->price;
    return a->name < b->name;
}

// 900 for the second slot, 3400 for a later one. The number decides whether to buy and goes into
// the log; the click on the slot does not carry it.
int SlotPrice() { return PlayerManager::GetWeaponSlotCount() == 1 ? 900 : 3400; }

// The cheapest coin weapon not owned yet, if the player can pay it.
const WeaponData* AffordableWeapon() {
    // Null both when there is no such weapon and when it costs too much. A price equal to the
    // coins in hand counts as payable.
    const WeaponData* next = WeaponManager::GetCurrentCoinWeapon();
    return next && next->price <= PlayerManager::coin() ? next : nullptr;
}

bool WantsSlot() { return PlayerManager::GetWeaponSlotCount() < PlayerManager::maxWeaponCount && SlotPrice() <= PlayerManager::coin(); }

// Compares names, not pointers, and skips empty slots, which are null.
bool Equipped(const WeaponData& weapon) {
    for (const WeaponData* slot : PlayerManager::CurrentWeapons()) {
        if (slot && slot->name == weapon.name) return true;
    }
    return false;
}

// A best weapon that is in no slot, and the bought slot it should go to (empty or holding a lesser one).
bool EquipMove(const WeaponData*& weapon, int& slot) {
    // Finds one move per call. With two slots holding C and A and the best being A and B, A is
    // skipped as equipped, B is missing, and slot 0 holds C, which is not among the best, so B
    // goes to slot 0. On false both outputs are left untouched.
    const int slots = PlayerManager::GetWeaponSlotCount();
    const std::vector<const WeaponData*> best = AutoplayShop::BestWeapons(slots);
    const PlayerManager::Weapons current = PlayerManager::CurrentWeapons();
    for (const WeaponData* w : best) {
        if (Equipped(*w)) continue;
        for (int i = 0; i < slots; ++i) {
            const WeaponData* there = current[static_cast<std::size_t>(i)];
            // A slot that already holds one of the best is not given away, so successive moves
            // cannot push good weapons out in turn.
            const bool keep = there && std::any_of(best.begin(), best.end(), [&](const WeaponData* b) { return b->name == there->name; });
            if (!keep) {
                weapon = w;
                slot = i;
                return true;
            }
        }
    }
    return false;
}

// Higher is better: hit points when hurt, then buffs, shields and coins.
int Score(const CardItem& card) {
    switch (card.Type) {
        // Only the points that would really be gained count. With 70 of 100 hit points and a Count
        // of 50, missing is 30, gained is 30 and the score 60; at full health it is 0.
        case CardItem::CardItemType::AddHP: {
            const float missing = static_cast<float>(PlayerManager::maxHP()) - PlayerManager::currentHP();
            const float gained = std::min(missing, card.Count / 100.0f * static_cast<float>(PlayerManager::maxHP()));
            return static_cast<int>(gained * 2);
        }
        case CardItem::CardItemType::AddCoin: return card.Count / 2;
        // Three shields score 360 and lose to a buff at 400, while four score 480 and win. A coin
        // card needs more than 800 coins to beat a buff.
        case CardItem::CardItemType::AddShield: return card.Count * 120;
        case CardItem::CardItemType::Buff: return 400;
        default: return 0;
    }
}

std::string CardName(const CardItem& card) {
    switch (card.Type) {
        case CardItem::CardItemType::AddHP: return "AddHP " + card.Info;
        case CardItem::CardItemType::AddCoin: return "AddCoin " + std::to_string(card.Count);
        case CardItem::CardItemType::AddShield: return "AddShield " + std::to_string(card.Count);
        case CardItem::CardItemType::Buff: return "Buff " + (card.Buff ? card.Buff->assetName() : std::string());
        default: return "Weapon";
    }
}

// Turns a hidden or absent control into null, which Click refuses, so callers can pass the result
// straight on.
const platform::SceneObject* Shown(const platform::SceneObject* object) {
    return object && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace

// The initial weapon counts as owned without a look at its level; the others need level 1. The
// result may be shorter than `count` when fewer are owned, and is empty for a count of zero or
// less.
std::vector<const WeaponData*> AutoplayShop::BestWeapons(int count) {
    std::vector<const WeaponData*> owned;
    if (const WeaponData* initial = WeaponManager::initialWeapon()) owned.push_back(initial);
    for (const auto& list : {WeaponManager::coinWeapons(), WeaponManager::debrisWeapons()}) {
        for (const WeaponData* w : list) {
            if (w && Owned(*w)) owned.push_back(w);
        }
    }
    std::sort(owned.begin(), owned.end(), Better);
    if (static_cast<int>(owned.size()) > count) owned.resize(static_cast<std::size_t>(std::max(count, 0)));
    return owned;
}

// Sets the wait only when the pointer took the click. After a refusal the handler may try again on
// its next call, and callers must set pending_ only on true.
bool AutoplayShop::Click(platform::World& world, AutoplayPointer& pointer, const platform::SceneObject* control) {
    if (!control) return false;
    const auto* rect = control->Get<platform::ui::RectTransform>();
    if (!rect || !pointer.Click(world, *rect)) return false;
    wait_ = kSettleFrames;
    return true;
}

// Judges success by the game state, not by the click: a weapon by its level, a slot by a count
// above the one stored before, an equip by the current slots, a card by its selection. An entry
// that shows no effect is dropped unlogged once more than kPendingFrames calls have passed, so it
// cannot block the store for good.
void AutoplayShop::Settle() {
    if (pending_.kind.empty()) return;
    bool done = false;
    const WeaponData* weapon = pending_.name.empty() ? nullptr : WeaponManager::GetWeapon(pending_.name);
    if (pending_.kind == "weapon") done = weapon && Owned(*weapon);
    if (pending_.kind == "slot") done = PlayerManager::GetWeaponSlotCount() > pending_.before;
    if (pending_.kind == "equip") done = weapon && Equipped(*weapon);
    if (pending_.kind == "card") {
        UICardItem* card = pending_.card.get();
        done = card && card->IsSelect();
        // The card was stored without a name at the click; its name for the log is read here, once
        // it is selected.
        if (done && card->cardItem()) pending_.name = CardName(*card->cardItem());
    }
    // The last value is the balance after the effect, since this runs only once the change is
    // visible.
    if (done) ShopLog::Add({pending_.kind, pending_.name, pending_.price, PlayerManager::coin()});
    if (done || ++pending_.frames > kPendingFrames) pending_ = {};
}

bool AutoplayShop::Run(platform::World& world, AutoplayPointer& pointer) {
    if (!enabled) return false;
    // Comes before the screen is chosen, so the result of a click is still noted when that click
    // has closed its screen or a fight has begun.
    Settle();
    UISelectItem* page = nullptr;
    UIWeaponList* list = nullptr;
    cards_.clear();
    if (const UIGame* ui = UIGame::instance.get()) {
        // The screen controller knows its pages: no search of the scene, and nothing to do in a fight.
        if (ui->pageGame && ui->pageGame->object().activeInHierarchy() && ui->pageGame->State()) return false;
        if (ui->pageSelectItem) page = ui->pageSelectItem->Get<UISelectItem>();
        if (ui->areaWeaponList) list = ui->areaWeaponList->Get<UIWeaponList>();
        for (const auto& card : ui->uiCardItems) {
            if (UICardItem* c = card.get(); c && c->object().activeInHierarchy()) cards_.push_back(c);
        }
    } else {
        // A scene without a controller (a showcase, a test): look through it.
        Collect(world, pages_);
        page = pages_.empty() ? nullptr : pages_.front();
        Collect(world, lists_, true);  // the store may wait inactive until it is opened
        list = lists_.empty() ? nullptr : lists_.front();
        Collect(world, cards_);
    }
    if (page && page->object().activeInHierarchy() && !page->object().IsDestroying()) return RunCards(world, pointer, *page);
    if (list && list->object().activeInHierarchy()) {
        // An active list is not yet an open one: when its slide reports false, the search goes on
        // to the success store and the home page. A list without a slide counts as open.
        const auto* slide = list->Get<TweenPosition>();
        if (!slide || slide->State()) return RunList(world, pointer, *list);
    }
    if (RunSuccessStore(world, pointer)) return true;
    if (list) return OpenListFromHome(world, pointer, *list);
    return false;
}

bool AutoplayShop::RunCards(platform::World& world, AutoplayPointer& pointer, UISelectItem& page) {
    // The wait counts down only while the pointer is free, because a busy pointer ends the test
    // before wait_ is touched. Set to 30, it holds back 30 calls and the next one acts.
    if (pointer.Busy() || wait_-- > 0) return true;
    const std::vector<UICardItem*> cards = page.Cards();
    bool anyTaken = false;
    for (UICardItem* card : cards) anyTaken = anyTaken || card->IsSelect();
    UICardItem* best = nullptr;
    for (UICardItem* card : cards) {
        if (card->IsSelect() || !card->cardItem()) continue;
        // The strict comparison keeps the earlier card on a tie, and a card scoring 0 is still
        // taken when nothing better is there.
        if (!best || Score(*card->cardItem()) > Score(*best->cardItem())) best = card;
    }
    if (!anyTaken && best) {
        // The price 0 marks the free card. If it is still not selected when the wait is over, it
        // is clicked again and the pending entry starts afresh.
        if (Click(world, pointer, &best->object())) pending_ = {"card", "", 0, 0, platform::Ref<UICardItem>(best), 0};
        return true;
    }
    // One card more for a video, when one can be shown now.
    if (best && paidTried_.get() != &page && pending_.kind.empty() && LocalAdManager::Instance().IsRewardVideoReady()) {
        if (Click(world, pointer, &best->object())) {
            paidTried_ = platform::Ref<UISelectItem>(&page);
            pending_ = {"card", "", -1, 0, platform::Ref<UICardItem>(best), 0};
        }
        return true;
    }
    if (pending_.kind == "card") return true;  // the video is still playing
    if (Shown(page.continueButton.get())) Click(world, pointer, page.continueButton.get());
    return true;
}

// Asks the same questions as RunList, so the home page opens the store only for work RunList would
// look for. The two locals merely receive EquipMove's outputs.
bool AutoplayShop::StoreWork() const {
    const WeaponData* weapon = nullptr;
    int slot = 0;
    return WantsSlot() || AffordableWeapon() || EquipMove(weapon, slot);
}

bool AutoplayShop::RunList(platform::World& world, AutoplayPointer& pointer, UIWeaponList& list) {
    // Holds back while an earlier purchase or equip is unconfirmed, so the same coins are not
    // spent on a second decision before the first has shown.
    if (pointer.Busy() || wait_-- > 0 || !pending_.kind.empty()) return true;
    if (UIWeaponListBounsPopup* popup = list.bounsPopup.get(); popup && Shown(&popup->object())) {
        Click(world, pointer, Shown(popup->object().Find("Panel/Close")));
        return true;
    }
    const int slots = PlayerManager::GetWeaponSlotCount();
    if (WantsSlot()) {
        // Slots count from 0, so the number already bought is the index of the next one: with two
        // bought, index 2 is clicked and logged as "slot 3". WantsSlot has made sure that the
        // count is below maxWeaponCount.
        if (UIWeaponItem* locked = list.currentWeaponItems[static_cast<std::size_t>(slots)].get()) {
            if (Click(world, pointer, &locked->object())) pending_ = {"slot", "slot " + std::to_string(slots + 1), SlotPrice(), slots, {}, 0};
            return true;
        }
    }
    if (const WeaponData* weapon = AffordableWeapon()) {
        UIWeaponItem* item = nullptr;
        for (UIWeaponItem* i : list.ListItems()) {
            if (i->weapon() == weapon) item = i;
        }
        if (item && !item->isLocked) {
            // Buying takes two looks: the first click selects the weapon, and a later call presses
            // the purchase button. Only the second leaves a pending entry, as selecting costs
            // nothing.
            if (list.selectedWeapon() != weapon) {
                Click(world, pointer, &item->object());
            } else if (Click(world, pointer, Shown(&list.purchaseButton->object()))) {
                pending_ = {"weapon", weapon->name, weapon->price, 0, {}, 0};
            }
            return true;
        }
    }
    const WeaponData* weapon = nullptr;
    int slot = 0;
    if (EquipMove(weapon, slot)) {
        // Equipping takes up to three looks: select the weapon, press the equip button, then click
        // the slot. The visible cancel button tells that the third is due, and only that click is
        // pending.
        const bool equipMode = Shown(list.cancelButonn.get()) != nullptr;
        if (list.selectedWeapon() != weapon && !equipMode) {
            for (UIWeaponItem* i : list.ListItems()) {
                if (i->weapon() == weapon) Click(world, pointer, &i->object());
            }
        } else if (!equipMode) {
            Click(world, pointer, Shown(list.equipItButonn.get()));
        } else if (Click(world, pointer, &list.currentWeaponItems[static_cast<std::size_t>(slot)]->object())) {
            pending_ = {"equip", weapon->name, 0, 0, {}, 0};
        }
        return true;
    }
    // Nothing left here: the screen's own autoplay closes the store; do not come back until something changes.
    doneAt_ = std::to_string(PlayerManager::coin()) + "/" + std::to_string(slots);
    return false;
}

bool AutoplayShop::RunSuccessStore(platform::World& world, AutoplayPointer& pointer) {
    for (UICardItem* card : cards_) {
        const auto& item = card->cardItem();
        // Passes over rewards without a price, cards already taken and cards inside a
        // UISelectItem, which belong to RunCards.
        if (!item || !item->Weapon || card->coin() <= 0 || card->IsSelect() || card->GetInParent<UISelectItem>()) continue;
        if (card->coin() > PlayerManager::coin() || Owned(*item->Weapon)) continue;
        // Tested before the wait, so a card that cannot be touched does not keep the finger from
        // the other screens.
        if (!AutoplayPointer::CanClick(world, *card->Get<platform::ui::RectTransform>())) continue;
        if (pointer.Busy() || wait_-- > 0) return true;
        Click(world, pointer, &card->object());
        return true;
    }
    return false;
}

bool AutoplayShop::OpenListFromHome(platform::World& world, AutoplayPointer& pointer, UIWeaponList&) {
    const std::string now = std::to_string(PlayerManager::coin()) + "/" + std::to_string(PlayerManager::GetWeaponSlotCount());
    // The cheap comparison comes first and spares the search for work when the store was left in
    // this same state.
    if (now == doneAt_ || !StoreWork()) return false;
    // The home page's control bound to the weapon list, on the home page when there is a controller.
    std::vector<UIButton*> buttons;
    if (const UIGame* ui = UIGame::instance.get()) {
        // A store it could not leave again would end the run there: only where the screen can close it.
        if (!ui->weaponListClose) return false;
        const UIPage* menu = ui->pageMenu.get();
        if (!menu || !menu->object().activeInHierarchy() || !menu->State()) return false;
        menu->object().GetAllInChildren(buttons, false);
    } else {
        return false;  // without a controller nothing could close it again
    }
    for (UIButton* button : buttons) {
        for (const platform::Event::Binding& binding : button->PointerClick.bindings()) {
            // Finds the button by the method bound to it, not by its place in the scene. If that
            // method is renamed, no button matches and the store simply stays closed.
            if (!binding.method || binding.method->name != "OnShowWeaponList") continue;
            if (!AutoplayPointer::CanClick(world, *button->Get<platform::ui::RectTransform>())) continue;
            if (pointer.Busy() || wait_-- > 0) return true;
            Click(world, pointer, &button->object());
            return true;
        }
    }
    return false;
}

}  // namespace gyre
