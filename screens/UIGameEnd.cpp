// Level end: the success page with its coins, multiplier, store and piece page, the failure page
// with revive, restart and giving up, and the loading of what comes next.
#include <cmath>

#include "ads/LocalAdManager.h"
#include "core/GameManager.h"
#include "platform/content/Assets.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CoinUtils.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponData.h"
#include "progress/WeaponManager.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "widgets/UIButton.h"
#include "widgets/UICardItem.h"
#include "widgets/UIWeaponListBounsPopup.h"

namespace gyre {

// Runs the end of a level, from the win or loss to the next scene. A win pays the coins, moves the
// progress on and offers two weapon cards; closing the weapon list opened from a card leads
// through OnExitTheStore to the piece page or straight to loading. A loss leads to a revive, which
// returns to the game page, or to giving up, which goes home. The steps share endedStage,
// currentCoin and currentGlobalIndex, which OnShowSuccess has to set before progress advances,
// since the later steps still need the stage that was just played.
int AreaNumber();
int StageNumber();

namespace {

void SetText(const platform::Ref<platform::ui::Text>& label, std::string_view text) {
    if (label) label->Value(text);
}

// Calls Out only on a page that is showing, so callers can close pages without knowing which one
// is open.
void HideIfShown(const platform::Ref<UIPage>& page) {
    if (page && page->State()) page->Out();
}

std::string LevelTitle() {
    return "Level " + std::to_string(AreaNumber()) + " - " + std::to_string(StageNumber());
}

}  // namespace

// Grows by 20 coins per stage from 200. Up to 1000 the value is exact: index 40 gives 1000. Beyond
// that it is rounded down to a full hundred: index 44 has a base of 1080 and still gives 1000,
// index 45 gives 1100. The sum is made in long long, so a large index cannot overflow before the
// cap applies.
int UIGame::CoinReward(int globalIndex) {
    const long long base = 20LL * globalIndex + 200;
    if (base <= 1000) return static_cast<int>(base);
    // Above a million the reward stays at a million: the tier rule has nothing higher.
    if (base > 1000000) return 1000000;
    return static_cast<int>(base / 100 * 100);
}

// The bounds differ in kind: 29 and 58 already belong to the next tier, while 97 is still in its
// own. So 28 gives 2, 29 gives 3, 58 and 97 give 4, and 98 gives 5.
int UIGame::GetCoinAdd(int globalIndex) {
    if (globalIndex < 29) return 2;
    if (globalIndex < 58) return 3;
    if (globalIndex <= 97) return 4;
    return 5;
}

void UIGame::OnShowSuccess() {
    LocalAdManager::Instance().LevelCompleteAnalysis();
    isFiring = false;
    // Taken before NextStage below, because the piece page and the loading step ask later which
    // stage was won. It is null in endless play, which is then treated as a normal stage.
    endedStage = LevelManager::currentStage();
    const StageData::StageType type = endedStage ? endedStage->Type : StageData::StageType::normal;
    if (pageGame) pageGame->Out();
    if (pageSucceeded) pageSucceeded->In();
    if (type == StageData::StageType::normal) {
        if (normalTitle) normalTitle->In();
        if (storePage) storePage->In();
    } else if (type == StageData::StageType::boss) {
        OnBossRewardContinue();
        if (bossRewardTitle) bossRewardTitle->In();
        // Buffs go first, so maxHP is read without them and the HP is filled to the value that
        // holds from here on.
        PlayerManager::ClearBuffs();
        PlayerManager::currentHP(static_cast<float>(PlayerManager::maxHP()));
    }
    if (endedStage) {
        SetText(succeededLevelTitle, LevelTitle());
    } else {
        // The title counts from 1 while the index counts from 0: index 0 shows "Endless 1" and
        // then becomes 1.
        SetText(succeededLevelTitle, "Endless " + std::to_string(LevelManager::endlessIndex() + 1));
        LevelManager::endlessIndex(LevelManager::endlessIndex() + 1);
    }
    // Read before NextStage and kept, so the reward and the multiplier offered on the button come
    // from the same index even after progress has moved on.
    currentGlobalIndex = LevelManager::globalIndex();
    currentCoin = CoinReward(currentGlobalIndex);
    PlayerManager::SetCurrentLevelCoin(currentCoin);
    PlayerManager::coin(PlayerManager::coin() + currentCoin);
    SetText(coinText, "+" + CoinUtils::ConvertToCoinString(currentCoin));
    if (coinX3AdButton) {
        if (auto* label = coinX3AdButton->GetInChildren<platform::ui::Text>(true)) label->Value("X" + std::to_string(GetCoinAdd()));
    }
    LevelManager::NextStage();
    // A boss win already had its cards drawn in OnBossRewardContinue; drawing again here would
    // replace the cards on show. With both slots empty the whole store area is hidden.
    if (type == StageData::StageType::normal) {
        DrawStoreCards();
        PlayerManager::ClearTryWeapons();
        if (!tempStoreCarItems[0] && !tempStoreCarItems[1]) {
            if (succeededWeaponStore) succeededWeaponStore->SetActive(false);
        } else {
            ReloadSuccessStore();
        }
    }
}

void UIGame::DrawStoreCards() {
    tempStoreCarItems[0] = CardItem::RandomWeaponStoreCardItem(CardItem::CardItemType::NewWeapon);
    tempStoreCarItems[1] = CardItem::RandomWeaponStoreCardItem(CardItem::CardItemType::NewWeapon2);
}

void UIGame::OnBossRewardContinue() {
    HideIfShown(bossRewardPage);
    DrawStoreCards();
    if (storePage) storePage->In();
    PlayerManager::ClearTryWeapons();
    if (!tempStoreCarItems[0] && !tempStoreCarItems[1]) {
        if (succeededWeaponStore) succeededWeaponStore->SetActive(false);
    } else {
        ReloadSuccessStore();
    }
}

// The plain reward was already paid in OnShowSuccess, so only the missing m - 1 shares are added,
// while the label shows the full sum. At index 30 the reward is 800 and m is 3: 1600 coins are
// added and the label reads +2400. The callback holds a Ref and checks it, since the scene may be
// gone when the video ends.
void UIGame::OnCoinX3Ad() {
    LocalAdManager::Instance().ShowRewardedVideo("CoinX3Ad", [self = platform::Ref<UIGame>(this)] {
        if (!self) return;
        if (self->coinX3AdButton) self->coinX3AdButton->object().SetActive(false);
        const int m = self->GetCoinAdd();
        PlayerManager::coin(PlayerManager::coin() + self->currentCoin * (m - 1));
        SetText(self->coinText, "+" + CoinUtils::ConvertToCoinString(m * self->currentCoin));
        self->ReloadSuccessStore();
    });
}

// Gives 500 when the slot has no card or its card has no weapon. The slot must be 0 or 1, as it
// indexes the array directly.
int UIGame::CardPrice(int slot) const {
    const std::optional<CardItem>& card = tempStoreCarItems[static_cast<std::size_t>(slot)];
    return card && card->Weapon ? card->Weapon->price : 500;
}

// Rebuilds both card widgets from tempStoreCarItems without drawing new cards, so it can run again
// whenever the balance changes. A slot that yields no usable widget keeps an empty entry in
// uiCardItems, which OnCardSelected and the popup callback check for.
void UIGame::ReloadSuccessStore() {
    if (successStoreTransform) {
        for (platform::Transform* child : successStoreTransform->transform().children()) world().Destroy(child->object());
    }
    for (int i = 0; i < 2; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        uiCardItems[slot].reset();
        const std::optional<CardItem>& card = tempStoreCarItems[slot];
        if (!card || !successStoreTransform) continue;
        auto made = platform::Assets::Instantiate(world(), rewardCardItemPrefab.name, &successStoreTransform->transform());
        if (!made.ok()) continue;
        UICardItem* widget = made.value()->Get<UICardItem>();
        if (!widget) continue;
        // A second card without a weapon is hidden and stays out of uiCardItems. A first card
        // without one is still shown, at the fallback price of 500.
        if (i == 1 && card->Type == CardItem::CardItemType::NewWeapon2 && !card->Weapon) {
            widget->object().SetActive(false);
            continue;
        }
        widget->cardItem(*card);
        widget->object().SetActive(true);
        uiCardItems[slot] = widget;
        const int price = CardPrice(i);
        widget->coin(price);
        widget->OnSelectedEvent.Subscribe(*this, [this, i, price](const CardItem&) { OnCardSelected(i, price); });
    }
}

// A card already marked as owned ignores the tap. With enough coins the weapon list opens, and
// closing it continues in OnExitTheStore; no coins are taken in this method. With too few, the
// popup opens with twice the coins of this level.
void UIGame::OnCardSelected(int slot, int price) {
    UICardItem* widget = uiCardItems[static_cast<std::size_t>(slot)].get();
    if (!widget) return;
    if (widget->ownedObject && widget->ownedObject->activeSelf()) return;
    if (PlayerManager::coin() >= price) {
        const std::optional<CardItem>& card = tempStoreCarItems[static_cast<std::size_t>(slot)];
        OnShowWeaponList(card ? card->Weapon : nullptr, [this] { OnExitTheStore(); });
        return;
    }
    if (!bounsPopup) return;
    bounsPopup->In(2 * PlayerManager::GetCurrentLevelCoin(), [self = platform::Ref<UIGame>(this), slot, price] {
        if (!self) return;
        if (UICardItem* card = self->uiCardItems[static_cast<std::size_t>(slot)].get()) card->coin(price);
        // Both cards are set again, because a changed balance concerns the other card as well as
        // the tapped one.
        for (int i = 0; i < 2; ++i) {
            if (UICardItem* card = self->uiCardItems[static_cast<std::size_t>(i)].get()) card->coin(self->CardPrice(i));
        }
    });
}

// Shows the piece page if the stage gave pieces and a weapon is there to collect them; otherwise
// it goes straight on to loading. The page starts at the old share and the routine moves it to the
// new one: with 3 of 10 pieces held and 2 won, it opens at 30% and ends at 50%.
void UIGame::OnExitTheStore() {
    if (endedStage && endedStage->pieceCount >= 1) {
        HideIfShown(storePage);
        if (const WeaponData* weapon = WeaponManager::GetCurrentPieceWeapon(); weapon && weapon->unlockPiece > 0) {
            if (piecePage) piecePage->In();
            lastPieceCount = PlayerManager::currentPieceCount();
            PlayerManager::currentPieceCount(lastPieceCount + endedStage->pieceCount);
            const float fraction = static_cast<float>(lastPieceCount) / static_cast<float>(weapon->unlockPiece);
            SetText(pieceText, std::to_string(static_cast<int>(fraction * 100.0f)) + "%");
            if (pieceWeaponImage) pieceWeaponImage->SetSprite(weapon->imageSprite);
            if (pieceWeaponFillImage) {
                pieceWeaponFillImage->SetSprite(weapon->imageSprite);
                pieceWeaponFillImage->FillAmount(fraction);
            }
            // Remembered because the routine and OnPieceAd need this weapon after the count has
            // been reset, without asking WeaponManager again.
            currentPieceUnlockedWeapon = weapon;
            StartRoutine(PieceProgressAnimation());
            const bool complete = PlayerManager::currentPieceCount() >= weapon->unlockPiece;
            if (complete) {
                WeaponManager::UnlockPieceWeapon(*weapon);
                // Starts the next collection at zero, so pieces beyond the needed number are
                // dropped: 9 held plus 3 won of 10 leaves 0, not 2. The animation relies on this
                // zero to recognise a full set.
                PlayerManager::currentPieceCount(0);
            }
            if (pieceAdButton) pieceAdButton->object().SetActive(complete);
            return;
        }
    }
    OnShowNextLevelLoading();
}

platform::Routine UIGame::PieceProgressAnimation() {
    co_await platform::WaitSeconds(1);
    const WeaponData* weapon = currentPieceUnlockedWeapon;
    if (!weapon || weapon->unlockPiece <= 0) co_return;
    const int count = PlayerManager::currentPieceCount();
    // The count is read after the one second wait, when OnExitTheStore has finished. At least one
    // piece was added there, so a zero means the set was completed and reset, and is shown as
    // 100%.
    const float target = count != 0 ? static_cast<float>(count) / static_cast<float>(weapon->unlockPiece) : 1.0f;
    SetText(pieceText, count != 0 ? std::to_string(static_cast<int>(target * 100.0f)) + "%" : std::string("100%"));
    platform::ui::Image* fill = pieceWeaponFillImage.get();
    const float from = fill ? fill->FillAmount() : 0;
    constexpr float kSeconds = 0.5f;
    for (float t = 0; t < kSeconds;) {
        co_await platform::WaitFrames(1);
        t += world().time().deltaTime();
        // The image is fetched anew after each wait, as it may be destroyed while the routine
        // sleeps. The min stops a long last frame from filling past the target.
        if ((fill = pieceWeaponFillImage.get())) fill->FillAmount(from + (target - from) * std::min(1.0f, t / kSeconds));
    }
}

// The button is shown only once the pieces are complete. The reward unlocks the remembered weapon
// and presents it in the weapon list; closing that list starts the loading.
void UIGame::OnPieceAd() {
    LocalAdManager::Instance().ShowRewardedVideo("WeaponUnlock", [self = platform::Ref<UIGame>(this)] {
        if (!self) return;
        if (self->pieceAdButton) self->pieceAdButton->object().SetActive(false);
        if (!self->currentPieceUnlockedWeapon) return;
        WeaponManager::UnlockWeapon(*self->currentPieceUnlockedWeapon);
        self->OnShowWeaponList(self->currentPieceUnlockedWeapon, [self] {
            if (self) self->OnShowNextLevelLoading();
        });
    });
}

void UIGame::OnShowNextLevelLoading() {
    HideIfShown(piecePage);
    HideIfShown(storePage);
    const bool boss = endedStage && endedStage->Type == StageData::StageType::boss;
    if (!boss && nextLevelPage) nextLevelPage->In();
    // Ends a piece animation still running and any earlier loading wait, so only one scene load is
    // pending. A repeated call starts the wait anew.
    StopAllRoutines();
    StartRoutine(NextLevelLoading());
}

// After a boss the way leads home after one second. Otherwise the current stage loads after three,
// and that is already the next one, since OnShowSuccess advanced the progress.
platform::Routine UIGame::NextLevelLoading() {
    if (endedStage && endedStage->Type == StageData::StageType::boss) {
        co_await platform::WaitSeconds(1);
        OnBackHome();
    } else {
        co_await platform::WaitSeconds(3);
        LoadCurrentStage();
    }
}

void UIGame::OnNextLevel() { LoadCurrentStage(); }

void UIGame::OnFail() {
    LocalAdManager::Instance().LevelFailedAnalysis();
    isFiring = false;
    if (LevelManager::currentStage()) SetText(failedLevelTitle, LevelTitle());
    else SetText(failedLevelTitle, "Endless " + std::to_string(LevelManager::endlessIndex() + 1));
    endedStage = LevelManager::currentStage();
    if (pageGame) pageGame->Out();
    if (pageFailed) pageFailed->In();
    // The stored HP is refilled at the failure itself, before the player chooses how to go on, so
    // no later choice has to do it.
    PlayerManager::currentHP(static_cast<float>(PlayerManager::maxHP()));
}

// The game-over state is lifted before the game page returns. Nothing changes until the reward
// callback runs, so without a reward the failure page stays.
void UIGame::OnKeepPlayingAd() {
    LocalAdManager::Instance().ShowRewardedVideo("Revive", [self = platform::Ref<UIGame>(this)] {
        if (!self) return;
        if (GameManager* level = GameManager::instance.get()) level->IsGameOver(false);
        self->CurrentHPBarValue(1);
        if (self->pageFailed) self->pageFailed->Out();
        if (self->pageGame) self->pageGame->In();
    });
}

// Stage progress is cleared before the home scene is requested, so that scene starts from the
// cleared state.
void UIGame::OnApplyLoseProgress() {
    LocalAdManager::Instance().ShowInterstitial();
    LevelManager::ClearStageProgress();
    OnBackHome();
}

void UIGame::OnBackHome() {
    if (platform::SceneManager* scenes = platform::SceneManager::Current()) scenes->LoadScene(std::string(kStartScene));
}

}  // namespace gyre
