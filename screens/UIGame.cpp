/*
 * Drives the game's pages: Start picks the home, bonus or level flow by scene name, and the
 * registered handlers then open and close pages or load stages. In a level, ShowGamePage gives the
 * same buffed weapon copies to the on-screen slots and to the GameManager. Firing, pause and
 * weapon choice are held here and passed on to that manager, while Update drops a press the level
 * has already ended. Kill counts, health and time arrive through setters that store the value and
 * redraw it. The GameManager may be null, so calls to it are guarded.
 */
#include "screens/UIGame.h"

#include "ads/LocalAdManager.h"
#include "compliance/UIRealName.h"
#include "core/GameManager.h"
#include "core/WeaponSlots.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "progress/TextUtils.h"
#include "progress/WeaponManager.h"
#include "screens/UIEnemyCounter.h"
#include "screens/UILevelInfo.h"
#include "screens/UIPage.h"
#include "screens/UIPopTip.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "widgets/UIButton.h"
#include "widgets/UIHealthBar.h"
#include "widgets/UIHealthBarArea.h"
#include "widgets/UIHitMarkerArea.h"
#include "widgets/UIHudArea.h"
#include "widgets/UISwitch.h"
#include "widgets/UIWeaponInfo.h"
#include "widgets/UIWeaponListBounsPopup.h"
#include "widgets/UIWeaponStars.h"

namespace gyre {
namespace {
// The strings are the names the handlers are called by, so they must stay in step with whatever
// refers to them. The casts pick the overload that takes a value. OnShowWeaponList is bound to a
// method with a different name, OnShowWeaponListButton.
const auto registered = platform::ComponentType<UIGame>("UIGame")
                            .Method("OnStart", &UIGame::OnStart)
                            .Method("OnTryWeapon", &UIGame::OnTryWeapon)
                            .Method("OnSkipTryWeapon", &UIGame::OnSkipTryWeapon)
                            .Method("OnRestartLevel", &UIGame::OnRestartLevel)
                            .Method("OnGameQuit", &UIGame::OnGameQuit)
                            .Method("OnPause", &UIGame::OnPause)
                            .Method("OnResume", &UIGame::OnResume)
                            .Method("IsFiring", static_cast<void (UIGame::*)(bool)>(&UIGame::IsFiring))
                            .Method("IsGamePaused", static_cast<void (UIGame::*)(bool)>(&UIGame::IsGamePaused))
                            .Method("CurWeaponIndex", static_cast<void (UIGame::*)(int)>(&UIGame::CurWeaponIndex))
                            .Method("OnCoinX3Ad", &UIGame::OnCoinX3Ad)
                            .Method("OnExitTheStore", &UIGame::OnExitTheStore)
                            .Method("OnPieceAd", &UIGame::OnPieceAd)
                            .Method("OnShowNextLevelLoading", &UIGame::OnShowNextLevelLoading)
                            .Method("OnNextLevel", &UIGame::OnNextLevel)
                            .Method("OnKeepPlayingAd", &UIGame::OnKeepPlayingAd)
                            .Method("OnApplyLoseProgress", &UIGame::OnApplyLoseProgress)
                            .Method("OnBackHome", &UIGame::OnBackHome)
                            .Method("OnBossRewardContinue", &UIGame::OnBossRewardContinue)
                            .Method("OnShowOptions", &UIGame::OnShowOptions)
                            .Method("OnShowPrivacy", &UIGame::OnShowPrivacy)
                            .Method("OnShowUserAgreement", &UIGame::OnShowUserAgreement)
                            .Method("OnShowPrivacyPolicy", &UIGame::OnShowPrivacyPolicy)
                            .Method("OnShowSocialMedia", &UIGame::OnShowSocialMedia)
                            .Method("OnLogout", &UIGame::OnLogout)
                            .Method("OnHideGuide", &UIGame::OnHideGuide)
                            .Method("OnShowWeaponList", &UIGame::OnShowWeaponListButton)
                            .Method("OnHideWeaponList", &UIGame::OnHideWeaponList)
                            .Method("OnSelectBonusboss", &UIGame::OnSelectBonusboss)
                            .Method("OnSelectBloodType", &UIGame::OnSelectBloodType)
                            .Method("OnSelectLevel", &UIGame::OnSelectLevel)
                            .Method("OnUnlockAllWeapon", &UIGame::OnUnlockAllWeapon);

// An unset label is skipped, so a scene can leave out texts it does not show.
void SetText(const platform::Ref<platform::ui::Text>& label, std::string_view text) {
    if (label) label->Value(text);
}

void Activate(platform::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the object that carries the component, not the component alone. An unset reference is
// skipped.
template <class T>
void Activate(const platform::Ref<T>& component, bool active) {
    if (component) component->object().SetActive(active);
}

}  // namespace

// Numbering carries on across playthroughs at nine areas each: index 2 in the first playthrough
// (count 0) is area 3, and after one full playthrough it is 2 + 9 + 1 = 12.
int AreaNumber() { return LevelManager::currentLevelIndex() + 9 * LevelManager::CurrentPlaythroughCount() + 1; }
int StageNumber() { return LevelManager::currentStageIndex() + 1; }

// Each string is the key the visitor sees for that member, so changing one also changes the name
// under which the reference is looked up.
void UIGame::Reflect(platform::FieldVisitor& v) {
    v.Field("pageMenu", pageMenu);
    v.Field("pageSelectItem", pageSelectItem);
    v.Field("pageOptions", pageOptions);
    v.Field("pageGame", pageGame);
    v.Field("pagePause", pagePause);
    v.Field("pageFailed", pageFailed);
    v.Field("pageSucceeded", pageSucceeded);
    v.Field("pageAdFailed", pageAdFailed);
    v.Field("pageLogoutPopup", pageLogoutPopup);
    v.Field("areaWeaponList", areaWeaponList);
    v.Field("popTipGeneral", popTipGeneral);
    v.Field("areaHealthBar", areaHealthBar);
    v.Field("areaHud", areaHud);
    v.Field("damageMarker", damageMarker);
    v.Field("areaHitMarker", areaHitMarker);
    v.Field("levelInfo", levelInfo);
    v.Field("playerHP", playerHP);
    v.Field("enemyCounterInfantry", enemyCounterInfantry);
    v.Field("enemyCounterVehicle", enemyCounterVehicle);
    v.Field("weaponInfos", weaponInfos);
    v.Field("currentLevelText", currentLevelText);
    v.Field("currentStageText", currentStageText);
    v.Field("soundSwitch", soundSwitch);
    v.Field("hapticSwitch", hapticSwitch);
    v.Field("gdprObject", gdprObject);
    v.Field("bonusBossObject", bonusBossObject);
    v.Field("bonusBossDropdown", bonusBossDropdown);
    v.Field("serverBonusText", serverBonusText);
    v.Field("bloodDropdown", bloodDropdown);
    v.Field("levelDropdown", levelDropdown);
    v.Field("unlockAllWeaponButton", unlockAllWeaponButton);
    v.Field("greenScreenSwitch", greenScreenSwitch);
    v.Field("tryWeaponPage", tryWeaponPage);
    v.Field("tryAreaNameText", tryAreaNameText);
    v.Field("tryWeaponNameText", tryWeaponNameText);
    v.Field("tryWeaponImage", tryWeaponImage);
    v.Field("tryWeaponStars", tryWeaponStars);
    v.Field("guideObject", guideObject);
    v.Field("timeText", timeText);
    v.Field("timeShadowText", timeShadowText);
    v.Field("shieldCountText", shieldCountText);
    v.Field("buffsContainer", buffsContainer);
    v.Field("buffPrefab", buffPrefab);
    v.Field("weaponSelectorTransform", weaponSelectorTransform);
    v.Field("succeededLevelTitle", succeededLevelTitle);
    v.Field("storePage", storePage);
    v.Field("coinText", coinText);
    v.Field("coinX3AdButton", coinX3AdButton);
    v.Field("piecePage", piecePage);
    v.Field("pieceText", pieceText);
    v.Field("pieceWeaponImage", pieceWeaponImage);
    v.Field("pieceWeaponFillImage", pieceWeaponFillImage);
    v.Field("pieceAdButton", pieceAdButton);
    v.Field("nextLevelPage", nextLevelPage);
    v.Field("normalTitle", normalTitle);
    v.Field("bossRewardTitle", bossRewardTitle);
    v.Field("bossRewardPage", bossRewardPage);
    v.Field("nextLevelMapPage", nextLevelMapPage);
    v.Field("succeededWeaponStore", succeededWeaponStore);
    v.Field("rewardCardItemPrefab", rewardCardItemPrefab);
    v.Field("successStoreTransform", successStoreTransform);
    v.Field("bounsPopup", bounsPopup);
    v.Field("failedLevelTitle", failedLevelTitle);
    v.Field("weaponListClose", weaponListClose);
    v.Field("socialMediaUrls", socialMediaUrls);
}

// Publishes this screen as the shared instance, which GameCanvasPoint uses to find the canvas.
void UIGame::Create() { instance = this; }

// Switches the page objects off directly instead of playing their Out. Start relies on this to
// begin with no page showing, whatever the scene was saved with; a new page has to be added to
// this list.
void UIGame::HideAllPages() {
    for (const platform::Ref<UIPage>* page :
         {&pageMenu, &pageOptions, &pageGame, &pagePause, &pageFailed, &pageSucceeded, &pageAdFailed, &pageSelectItem,
          &storePage, &piecePage, &nextLevelPage, &normalTitle, &bossRewardTitle, &bossRewardPage, &nextLevelMapPage,
          &tryWeaponPage, &pageLogoutPopup}) {
        Activate(*page, false);
    }
    Activate(areaWeaponList, false);
    Activate(weaponListClose.get(), false);
}

// Hiding comes first, because the flow chosen below opens its own page and would otherwise have it
// hidden again.
void UIGame::Start() {
    HideAllPages();
    if (UIRealName* realName = UIRealName::Instance()) realName->StartTimer();
    const platform::SceneManager* scenes = platform::SceneManager::Current();
    const std::string scene = scenes ? scenes->activeScene() : std::string();
    // Any scene other than the start and bonus scenes is treated as a level.
    if (scene == kStartScene) StartHome();
    else if (scene == kBonusScene) StartBonus();
    else StartLevel();
    // True only when the chosen flow has already opened the game page. If a weapon trial is on
    // offer the page is still off, and this step is passed over.
    if (pageGame && pageGame->object().activeSelf()) {
        pageGame->In();
        CurrentTime(15);
    }
    // Comes after the flow so that ShowGamePage has had its chance to fill the slots; outside
    // debug mode CurWeaponIndex ignores an empty one.
    if (GameManager* level = GameManager::instance.get()) CurWeaponIndex(level->CurWeaponIndex());
}

void UIGame::StartHome() {
    // Coming home ends an endless run: its index returns to 0 and the buffs gathered in it are
    // cleared.
    if (LevelManager::IsEndless()) {
        LevelManager::endlessIndex(0);
        PlayerManager::ClearBuffs();
    }
    if (pageMenu) pageMenu->In();
    Activate(gdprObject.get(), LocalAdManager::Instance().IsPrivacyReady());
    if (soundSwitch) {
        // The saved value is set before subscribing, so this assignment does not reach the handler
        // below. After that, each change is saved and also applied to the level at once.
        soundSwitch->current(PlayerManager::hasSound());
        soundSwitch->currentSubject.Subscribe(*this, [](bool on) {
            PlayerManager::hasSound(on);
            if (GameManager* level = GameManager::instance.get()) level->SetHasSound(on);
        });
    }
    if (hapticSwitch) {
        hapticSwitch->current(PlayerManager::hasHaptic());
        hapticSwitch->currentSubject.Subscribe(*this, [](bool on) {
            PlayerManager::hasHaptic(on);
            if (GameManager* level = GameManager::instance.get()) level->SetHasHaptic(on);
        });
    }
    if (DebugTools()) {
        if (greenScreenSwitch) {
            greenScreenSwitch->currentSubject.Subscribe(*this, [](bool on) {
                PlayerManager::enabledGreenScreen(on);
                if (GameManager* level = GameManager::instance.get()) level->EnableGreenScreen(on);
            });
        }
    } else {
        // Without the debug tools there is no switch to turn the green screen off, so both the
        // saved setting and the running level are reset here.
        PlayerManager::enabledGreenScreen(false);
        if (GameManager* level = GameManager::instance.get()) level->EnableGreenScreen(false);
    }
    SetText(currentLevelText, TextUtils::Loc("area") + " " + std::to_string(AreaNumber()));
    // With no current stage the number comes from the endless run: endlessIndex 4 shows as LV.5.
    const int stage = LevelManager::currentStage() ? StageNumber() : LevelManager::endlessIndex() + 1;
    SetText(currentStageText, "LV." + std::to_string(stage));
}

// Progress moves on as soon as the bonus scene opens, without waiting for the player's pick.
void UIGame::StartBonus() {
    if (pageSelectItem) pageSelectItem->In();
    SubscribeSelectContinue();
    LevelManager::NextStage();
}

// Offers a weapon trial when the stage asks for one and some weapon is still unacquired, and
// otherwise opens the game page straight away. The empty check also protects the random index
// below.
void UIGame::StartLevel() {
    const WeaponManager::Weapons unowned = WeaponManager::GetUnacquiredWeapons();
    const StageData* stage = LevelManager::currentStage();
    if (!unowned.empty() && stage && stage->tryWeapon && tryWeaponPage) {
        tryWeaponPage->In();
        const WeaponData* weapon = unowned[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(unowned.size())))];
        SetText(tryAreaNameText, "Area " + std::to_string(AreaNumber()));
        SetText(tryWeaponNameText, TextUtils::Loc(weapon->name));  // the name in the player's language
        if (tryWeaponImage) tryWeaponImage->SetSprite(weapon->imageSprite);
        ShowTryStars(weapon->starLevel);
        // Remembered for OnTryWeapon, which hands it over after the video. The return leaves the
        // game page closed until the player tries or skips.
        currentTryWeapon = weapon;
        return;
    }
    ShowGamePage();
}

void UIGame::OnStart() {
    platform::Log::Info("OnStart");
    LoadCurrentStage();
}

void UIGame::OnTryWeapon() {
    // The callback can run after this screen is gone, for instance after a scene change, so it
    // holds a Ref and tests it before use.
    LocalAdManager::Instance().ShowRewardedVideo("WeaponTrial", [self = platform::Ref<UIGame>(this)] {
        if (!self) return;
        platform::Log::Info("OnTryWeapon");
        // Set before ShowGamePage, which asks PlayerManager for the current weapons.
        PlayerManager::CurrentTryWeapon(self->currentTryWeapon);
        if (self->tryWeaponPage) self->tryWeaponPage->Out();
        self->ShowGamePage();
    });
}

void UIGame::OnSkipTryWeapon() {
    // A call that arrives while Escape is held is ignored, so the back key cannot dismiss the
    // offer in place of the button.
    if (platform::Input::Current().KeyHeld(platform::Key::Escape)) return;
    if (tryWeaponPage) tryWeaponPage->Out();
    ShowGamePage();
}

// Reports the restart first; LoadCurrentStage then reports a level start as well, so one restart
// yields both events.
void UIGame::OnRestartLevel() {
    LocalAdManager::Instance().LevelRestartAnalysis();
    LoadCurrentStage();
}

void UIGame::OnGameQuit() {
    // Lifts the pause on both the screen and the level before leaving, so neither is left paused
    // on the way home.
    IsGamePaused(false);
    OnBackHome();
}

// Works only while the game page is open, which makes it harmless as the last resort of OnBackKey.
void UIGame::OnPause() {
    if (!pagePause || !pageGame || !pageGame->State()) return;
    // The trigger is released before the pause. OnResume does not restore it, so the player has to
    // press again to fire.
    IsFiring(false);
    IsGamePaused(true);
    pagePause->In();
}

void UIGame::OnResume() {
    if (pagePause) pagePause->Out();
    IsGamePaused(false);
}

// Opens the game page and sets up the level's weapons. It is reached straight from StartLevel or,
// when a trial was offered, from the try and skip handlers. Weapons and buffs are read here, so
// whatever should affect them must be set beforehand.
void UIGame::ShowGamePage() {
    GameManager* level = GameManager::instance.get();
    ShowLevelInfo(level ? TextUtils::Loc(level->levelName) : std::string(), std::to_string(AreaNumber()) + " - " + std::to_string(StageNumber()));
    if (pageGame) pageGame->In();
    Activate(guideObject.get(), false);
    SetText(shieldCountText, std::to_string(PlayerManager::currentShieldCount()));

    const PlayerManager::Buffs buffs = PlayerManager::CurrentBuffs();
    // Adds one icon per buff and removes none, so a second call would add the same icons again.
    for (const BuffData* buff : buffs) AddBuffIcon(*buff);

    const std::vector<platform::SceneObject*> selectors = WeaponSelectors();
    const PlayerManager::Weapons owned = PlayerManager::CurrentWeapons();
    const int slotCount = PlayerManager::GetWeaponSlotCount();
    // Grows a level list that is too short, so that indexing it by slot below stays in range. A
    // longer list is left as it is.
    if (level && level->weapons.size() < PlayerManager::Weapons().size()) level->weapons.resize(PlayerManager::Weapons().size());
    for (int i = 0; i < PlayerManager::maxWeaponCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        platform::SceneObject* selector = slot < selectors.size() ? selectors[slot] : nullptr;
        // Slots at or past the player's slot count get no weapon: with a count of 2, index 2 is
        // treated as empty without reading owned.
        const WeaponData* weapon = i < slotCount ? owned[slot] : nullptr;
        // The slots are the player's: a slot the player has not filled stays empty in the level too.
        if (!weapon) {
            Activate(selector, false);
            if (level) level->weapons[slot].data.reset();
            SlotWeapon(i, nullptr);
            continue;
        }
        Activate(selector, true);
        // The buffs go into a copy, leaving the catalogue record as authored. The screen slot and
        // the level share that copy, so both work from the same figures.
        std::shared_ptr<const WeaponData> copy = WeaponSlots::Buffed(*weapon, buffs);
        SlotWeapon(i, copy);
        // Moved last, after SlotWeapon has taken its share; using copy below this point would find
        // it empty.
        if (level) level->weapons[slot].data = std::move(copy);
    }
    // Called once after the loop, when filled and emptied slots are all in place.
    if (level) level->ApplyWeapons();
}

// Child order is slot order: the first child belongs to slot 0. With no container the list is
// empty, and ShowGamePage then has no selectors to switch.
std::vector<platform::SceneObject*> UIGame::WeaponSelectors() const {
    std::vector<platform::SceneObject*> selectors;
    if (!weaponSelectorTransform) return selectors;
    for (const platform::Transform* child : weaponSelectorTransform->transform().children()) selectors.push_back(&child->object());
    return selectors;
}

// Loads the current stage or, when there is none, as in an endless run, one drawn from all stages.
void UIGame::LoadCurrentStage() {
    const StageData* stage = LevelManager::currentStage();
    if (!stage) {
        const auto& all = LevelManager::AllStages();
        if (all.size() >= 2) stage = all[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(all.size()) - 1))];
        else if (!all.empty()) stage = all.front();
    }
    LocalAdManager::Instance().LevelStartedAnalysis();
    if (!stage) return;
    platform::SceneManager* scenes = platform::SceneManager::Current();
    // A request made while a scene is already loading is dropped, so repeated presses do not start
    // a second load.
    if (!scenes || scenes->loading()) return;
    scenes->LoadSceneAsync(stage->Type == StageData::StageType::reward ? std::string(kBonusScene) : stage->scene);
}

// Starting to fire has conditions, but a release goes through in any state, so the level cannot be
// left shooting after a pause or the end.
void UIGame::IsFiring(bool value) {
    // A press that reaches the game area while the page is not up (paused, ended) fires nothing.
    if (value && (!pageGame || !pageGame->State() || isGamePaused)) return;
    isFiring = value;
    if (GameManager* level = GameManager::instance.get()) {
        // After game over a press sets the flag here but is not passed on; Update clears the flag
        // once it sees that the level is not firing.
        if (!value || !level->IsGameOver()) level->IsFiring(value);
    }
}

// The screen keeps its own copy because IsFiring and Update test it even when there is no level.
void UIGame::IsGamePaused(bool value) {
    isGamePaused = value;
    if (GameManager* level = GameManager::instance.get()) level->IsGamePaused(value);
}

// Selects a weapon slot for both the level and the display. Out-of-range values are ignored, and
// so are empty slots outside debug mode, leaving the previous choice standing.
void UIGame::CurWeaponIndex(int value) {
    const auto slot = static_cast<std::size_t>(value);
    if (value < 0 || slot >= slotWeapons_.size()) return;
    GameManager* level = GameManager::instance.get();
    const bool debug = level && level->DebugMode();
    if (!debug && !slotWeapons_[slot]) return;
    curWeaponIndex = value;
    if (level) level->CurWeaponIndex(value);
    // Every slot is told its state, which clears the old highlight without having to remember
    // where it was.
    for (int i = 0; i < static_cast<int>(slotWeapons_.size()); ++i) SlotSelected(i, i == value);
}

// Takes the total killed so far and shows how many are left: with 10 enemies, a value of 3 shows
// 7. UIEnemyCounter animates when the number it receives drops.
void UIGame::EnemyKillCount(int value) {
    enemyKillCount = value;
    const GameManager* level = GameManager::instance.get();
    ShowCounter(enemyCounterInfantry, (level ? level->EnemyCount() : 0) - value);
}

void UIGame::VehicleDestroyCount(int value) {
    vehicleDestroyCount = value;
    const GameManager* level = GameManager::instance.get();
    ShowCounter(enemyCounterVehicle, (level ? level->VehicleCount() : 0) - value);
}

void UIGame::CurrentHPBarValue(float value) {
    currentHPBarValue = value;
    ShowPlayerHP(value);
}

void UIGame::CurrentTime(int value) {
    // The number and its shadow are separate texts and must change together.
    currentTime = value;
    SetText(timeText, std::to_string(value));
    SetText(timeShadowText, std::to_string(value));
}

void UIGame::ShieldCountText(int shields) { SetText(shieldCountText, std::to_string(shields)); }

void UIGame::FlashDamageMarker() {
    if (damageMarker) damageMarker->ForceIn();
}

void UIGame::Update() {
    const platform::Input& input = platform::Input::Current();
    // Handled before the weapon keys, so if Escape pauses the game, a number key pressed in the
    // same frame no longer switches weapons.
    if (input.KeyDown(platform::Key::Escape)) OnBackKey();
    if (pageGame && pageGame->State() && !isGamePaused) {
        const platform::Key keys[] = {platform::Key::Num1, platform::Key::Num2, platform::Key::Num3};
        for (int i = 0; i < 3; ++i) {
            // Keys 1 to 3 stand for slots 0 to 2; CurWeaponIndex turns down the empty ones.
            if (input.KeyDown(keys[i])) CurWeaponIndex(i);
        }
    }
    // The level stopped firing by itself (a dry clip, the end): the press no longer holds.
    if (isFiring) {
        const GameManager* level = GameManager::instance.get();
        // Only the screen's flag is cleared. The level has already stopped, so nothing needs to be
        // sent to it.
        if (!level || !level->IsFiring()) isFiring = false;
    }
}

// The back key closes the page on top, or pauses a running level.
void UIGame::OnBackKey() {
    // Each branch returns, so one press closes one page. The order of the tests is the stacking
    // order, and a new overlay belongs above the page it covers.
    if (areaWeaponList && areaWeaponList->object().activeSelf() && areaWeaponList->State()) {
        OnHideWeaponList();
        return;
    }
    if (pagePause && pagePause->State()) {
        OnResume();
        return;
    }
    // The logout question stands over the options page: it goes first.
    if (pageLogoutPopup && pageLogoutPopup->State()) {
        pageLogoutPopup->Out();
        return;
    }
    if (pageOptions && pageOptions->State()) {
        pageOptions->Out();
        return;
    }
    // Reached when no listed page is open; OnPause checks for itself whether a level is on screen.
    OnPause();
}

// Scales the camera's viewport position, 0 to 1 across the screen, to this object's size and
// shifts the origin to the middle. At width 1000, viewport x 0.75 gives 750 - 500 = 250. Without a
// camera or a RectTransform the result is the origin.
platform::Vec2 UIGame::WorldToCanvas(platform::Vec3 worldPos) const {
    const platform::Camera* camera = platform::Camera::main(world());
    if (!camera) return {0, 0};
    const platform::Vec3 viewport = camera->WorldToViewportPoint(worldPos);
    platform::Vec2 size{0, 0};
    if (const auto* rect = object().Get<platform::ui::RectTransform>()) size = rect->size();
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

}  // namespace gyre
