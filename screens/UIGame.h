#pragma once
// The controller of the screens of one scene (home, bonus scene or a level): its pages and
// widgets, which page shows when, the level end and the loading of the next scene. It is the
// one point through which the level controller, the enemies and the HUD widgets reach the UI.
// Its work is split by concern over UIGame.cpp (start-up, in-level), UIGameEnd.cpp (level end)
// and UIGameOptions.cpp (options, debug tools, weapon list).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "progress/CardItem.h"

namespace platform::ui {
class Text;
class Image;
class Dropdown;
class Button;
class RectTransform;
}  // namespace platform::ui

namespace gyre {

class UIPage;
class UISwitch;
class UIButton;
class TweenAlpha;
class TweenPosition;
class UIPopTip;
class UIHealthBarArea;
class UIHudArea;
class UIHitMarkerArea;
class UILevelInfo;
class UIHealthBar;
class UIEnemyCounter;
class UIWeaponInfo;
class UIWeaponStars;
class UIWeaponListBounsPopup;
class UICardItem;
class WeaponData;
class BuffData;
struct StageData;

class UIGame : public platform::Component {
public:
    static constexpr std::string_view kStartScene = "SC Start";
    static constexpr std::string_view kBonusScene = "SC Level Bonus";

    // The live controller of the current scene; a later scene's controller replaces it.
    static inline platform::Ref<UIGame> instance;

    platform::Ref<UIPage> pageMenu;
    platform::Ref<UIPage> pageSelectItem;
    platform::Ref<UIPage> pageOptions;
    platform::Ref<UIPage> pageGame;
    platform::Ref<UIPage> pagePause;
    platform::Ref<UIPage> pageFailed;
    platform::Ref<UIPage> pageSucceeded;
    platform::Ref<UIPage> pageAdFailed;
    platform::Ref<UIPage> pageLogoutPopup;
    platform::Ref<TweenPosition> areaWeaponList;
    platform::Ref<UIPopTip> popTipGeneral;
    platform::Ref<UIHealthBarArea> areaHealthBar;
    platform::Ref<UIHudArea> areaHud;
    platform::Ref<TweenAlpha> damageMarker;
    platform::Ref<UIHitMarkerArea> areaHitMarker;
    platform::Ref<UILevelInfo> levelInfo;
    platform::Ref<UIHealthBar> playerHP;
    platform::Ref<UIEnemyCounter> enemyCounterInfantry;
    platform::Ref<UIEnemyCounter> enemyCounterVehicle;
    std::vector<platform::Ref<UIWeaponInfo>> weaponInfos;
    platform::Ref<platform::ui::Text> currentLevelText;
    platform::Ref<platform::ui::Text> currentStageText;
    platform::Ref<UISwitch> soundSwitch;
    platform::Ref<UISwitch> hapticSwitch;
    platform::Ref<platform::SceneObject> gdprObject;
    platform::Ref<platform::SceneObject> bonusBossObject;
    platform::Ref<platform::ui::Dropdown> bonusBossDropdown;
    platform::Ref<platform::ui::Text> serverBonusText;
    platform::Ref<platform::ui::Dropdown> bloodDropdown;
    platform::Ref<platform::ui::Dropdown> levelDropdown;
    platform::Ref<platform::SceneObject> unlockAllWeaponButton;
    platform::Ref<UISwitch> greenScreenSwitch;
    platform::Ref<UIPage> tryWeaponPage;
    platform::Ref<platform::ui::Text> tryAreaNameText;
    platform::Ref<platform::ui::Text> tryWeaponNameText;
    platform::Ref<platform::ui::Image> tryWeaponImage;
    platform::Ref<UIWeaponStars> tryWeaponStars;
    platform::Ref<platform::SceneObject> guideObject;
    platform::Ref<platform::ui::Text> timeText;
    platform::Ref<platform::ui::Text> timeShadowText;
    platform::Ref<platform::ui::Text> shieldCountText;
    platform::Ref<platform::SceneObject> buffsContainer;
    platform::TemplateRef buffPrefab;
    platform::Ref<platform::SceneObject> weaponSelectorTransform;
    platform::Ref<platform::ui::Text> succeededLevelTitle;
    platform::Ref<UIPage> storePage;
    platform::Ref<platform::ui::Text> coinText;
    platform::Ref<UIButton> coinX3AdButton;
    platform::Ref<UIPage> piecePage;
    platform::Ref<platform::ui::Text> pieceText;
    platform::Ref<platform::ui::Image> pieceWeaponImage;
    platform::Ref<platform::ui::Image> pieceWeaponFillImage;
    platform::Ref<UIButton> pieceAdButton;
    platform::Ref<UIPage> nextLevelPage;
    platform::Ref<UIPage> normalTitle;
    platform::Ref<UIPage> bossRewardTitle;
    platform::Ref<UIPage> bossRewardPage;
    platform::Ref<UIPage> nextLevelMapPage;
    platform::Ref<platform::SceneObject> succeededWeaponStore;
    platform::TemplateRef rewardCardItemPrefab;
    platform::Ref<platform::SceneObject> successStoreTransform;
    platform::Ref<UIWeaponListBounsPopup> bounsPopup;
    platform::Ref<platform::ui::Text> failedLevelTitle;
    // The control that closes the weapon list (the list has none of its own); up while it is.
    platform::Ref<platform::SceneObject> weaponListClose;
    // The publisher's pages (Twitter, Instagram, Facebook, YouTube, website): configuration.
    std::vector<std::string> socialMediaUrls;

    // Run-time state of this scene.
    bool isFiring = false;
    int enemyKillCount = 0;
    int vehicleDestroyCount = 0;
    float currentHPBarValue = 1;
    int currentTime = 0;
    int curWeaponIndex = 0;
    bool isGamePaused = false;
    const WeaponData* currentTryWeapon = nullptr;
    const StageData* endedStage = nullptr;
    int currentCoin = 0;
    int currentGlobalIndex = 0;
    const WeaponData* currentPieceUnlockedWeapon = nullptr;
    int lastPieceCount = 0;
    std::array<std::optional<CardItem>, 2> tempStoreCarItems{};
    std::array<platform::Ref<UICardItem>, 2> uiCardItems{};
    std::function<void()> showWeaponListCompleted;

    // Start and level: controls of the pages.
    void OnStart();
    void OnTryWeapon();
    void OnSkipTryWeapon();
    void OnRestartLevel();
    void OnGameQuit();
    // Pause and resume (the pause control and the back key).
    void OnPause();
    void OnResume();

    bool IsFiring() const { return isFiring; }
    void IsFiring(bool value);
    bool IsGamePaused() const { return isGamePaused; }
    void IsGamePaused(bool value);
    int CurWeaponIndex() const { return curWeaponIndex; }
    void CurWeaponIndex(int value);
    int EnemyKillCount() const { return enemyKillCount; }
    void EnemyKillCount(int value);
    int VehicleDestroyCount() const { return vehicleDestroyCount; }
    void VehicleDestroyCount(int value);
    float CurrentHPBarValue() const { return currentHPBarValue; }
    void CurrentHPBarValue(float value);
    int CurrentTime() const { return currentTime; }
    void CurrentTime(int value);
    // The three selector controls, in order (fewer when the scene has fewer).
    std::vector<platform::SceneObject*> WeaponSelectors() const;

    // What the level controller and the enemies tell the screen.
    void ShieldCountText(int shields);
    void FlashDamageMarker();
    void AddPureText(std::string_view text);
    void AddHitMarker(platform::Vec3 worldPos);
    // A bar that follows `target` at `offset`; it belongs to the bar area. None without one.
    UIHealthBar* AddHealthBar(platform::Transform& target, platform::Vec3 offset);

    // A world position as a point of this controller's rectangle, origin in its middle.
    platform::Vec2 WorldToCanvas(platform::Vec3 worldPos) const;

    void ShowGamePage();
    void LoadCurrentStage();

    // Level end.
    void OnSuccess() { OnShowSuccess(); }
    void OnShowSuccess();
    void OnFail();
    void OnCoinX3Ad();
    void OnExitTheStore();
    void OnPieceAd();
    void OnShowNextLevelLoading();
    void OnNextLevel();
    void OnKeepPlayingAd();
    void OnApplyLoseProgress();
    void OnBackHome();
    void OnBossRewardContinue();
    void ReloadSuccessStore();
    // The coin multiplier offered for global stage index `globalIndex`.
    static int GetCoinAdd(int globalIndex);
    int GetCoinAdd() const { return GetCoinAdd(currentGlobalIndex); }
    // The coins a won stage of global index `globalIndex` grants.
    static int CoinReward(int globalIndex);

    // Options, debug tools and the weapon list.
    void OnShowOptions();
    void OnShowPrivacy();
    void OnShowUserAgreement();
    void OnShowPrivacyPolicy();
    void OnShowSocialMedia(int index);
    void OnLogout();
    void OnHideGuide();
    void OnShowWeaponList(const WeaponData* weapon, std::function<void()> completed);
    void OnShowWeaponListButton() { OnShowWeaponList(nullptr, nullptr); }
    void OnHideWeaponList();
    void OnSelectBonusboss();
    void OnSelectBloodType();
    void OnSelectLevel();
    void OnUnlockAllWeapon();

    // The slot widgets, as the level controller fires and reloads.
    void AmmoCur(int slot, int value);
    void AmmoRest(int slot, int value);
    void ReloadPercent(int slot, float value);
    void IsAmmoOut(int slot, bool value);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void Update() override;

private:
    // The debug tools: content with its debug switch on, or a development run (--dev).
    static bool DebugTools();
    void OnBackKey();
    // Widgets of the scene, each skipped when the scene has none.
    void ShowLevelInfo(const std::string& levelName, const std::string& text);
    void ShowTryStars(int starLevel);
    void AddBuffIcon(const BuffData& buff);
    void SlotWeapon(int slot, std::shared_ptr<const WeaponData> weapon);
    void SlotSelected(int slot, bool selected);
    void ShowCounter(const platform::Ref<UIEnemyCounter>& counter, int left);
    void ShowPlayerHP(float value);
    void SubscribeSelectContinue();
    void ShowListWeapon(const WeaponData* weapon);
    void StartHome();
    void StartBonus();
    void StartLevel();
    void HideAllPages();
    void DrawStoreCards();
    void OnCardSelected(int slot, int price);
    int CardPrice(int slot) const;
    platform::Routine PieceProgressAnimation();
    platform::Routine NextLevelLoading();

    // The weapons given to the slot widgets (a buffed copy each), none for a hidden slot.
    std::array<std::shared_ptr<const WeaponData>, 3> slotWeapons_{};
};

}  // namespace gyre
