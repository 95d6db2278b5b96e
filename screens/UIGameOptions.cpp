// The options page, the home page's secondary controls, the debug tools and the weapon list.
#include "ads/LocalAdManager.h"
#include "core/GameManager.h"
#include "platform/app/RunMode.h"
#include "platform/content/SceneManager.h"
#include "platform/os/Os.h"
#include "platform/store/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/GlobalData.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "progress/WeaponManager.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "widgets/UISwitch.h"

namespace gyre {

// Handles the options page, the home page's side controls, the debug tools and the weapon list.
// Opening the options fills the debug controls from the stored state, and their handlers write the
// choice back; picking a level or a bonus variant then reloads the home scene to apply it. The
// weapon list serves several callers, each passing what should run when it closes.
bool UIGame::DebugTools() {
    return DataManager::GlobalData().debugMode || platform::RunMode::IsDevelopment();
}

void UIGame::OnShowOptions() {
    BaseAd& ads = LocalAdManager::Instance();
    if (gdprObject) gdprObject->SetActive(ads.IsPrivacyReady());
    const bool debug = DebugTools();
    // Debug tools show the locally stored variant, which OnSelectBonusboss can change; otherwise
    // the remote configuration decides what is shown.
    const int variant = debug ? PlayerManager::bonusboss() : ads.LoadRemoteConfig().bonusboss;
    if (serverBonusText) serverBonusText->Value("bonusboss: " + std::to_string(variant));
    for (platform::SceneObject* tool : {bonusBossObject.get(), unlockAllWeaponButton.get()}) {
        if (tool) tool->SetActive(debug);
    }
    if (bloodDropdown) bloodDropdown->object().SetActive(debug);
    if (levelDropdown) levelDropdown->object().SetActive(debug);
    if (greenScreenSwitch) greenScreenSwitch->object().SetActive(debug);
    if (!debug) return;
    if (greenScreenSwitch) greenScreenSwitch->current(PlayerManager::enabledGreenScreen());
    // Set without notifying, so that opening the page is not taken for a choice, which would
    // reload the home scene.
    if (bonusBossDropdown) bonusBossDropdown->SetValueWithoutNotify(PlayerManager::bonusboss());
    if (!levelDropdown) return;
    levelDropdown->ClearOptions();
    std::vector<std::string> names;
    int selected = 0;
    const StageData* current = LevelManager::currentStage();
    for (const LevelData& level : LevelManager::Levels()) {
        for (const StageData& stage : level.Stages) {
            // The size before the push is the index this stage will get. With two levels of three
            // stages, the second stage of the second level is entry 4. Without a current stage the
            // first entry stays selected.
            if (current && stage.name == current->name) selected = static_cast<int>(names.size());
            names.push_back(stage.name);
        }
    }
    levelDropdown->AddOptions(names);
    levelDropdown->SetValueWithoutNotify(selected);
}

void UIGame::OnShowPrivacy() {
    BaseAd& ads = LocalAdManager::Instance();
    if (ads.IsPrivacyReady()) ads.ShowPrivacyDialog();
}

void UIGame::OnShowUserAgreement() { LocalAdManager::Instance().ShowUserAgreement(); }

void UIGame::OnShowPrivacyPolicy() { LocalAdManager::Instance().ShowPrivacyPolicy(); }

// The addresses are the scene's configuration; the browser opens only web addresses.
void UIGame::OnShowSocialMedia(int index) {
    // Accepts 0 to 4, and only as far as the scene has addresses configured; any other index does
    // nothing.
    if (index < 0 || index > 4 || static_cast<std::size_t>(index) >= socialMediaUrls.size()) return;
    const std::string& url = socialMediaUrls[static_cast<std::size_t>(index)];
    if (platform::Os::IsOpenableUrl(url)) platform::Os::OpenUrl(url);
}

void UIGame::OnLogout() {
    // Wipes all stored settings, not just an account, and has to come before the quit request.
    platform::Settings::Current().DeleteAll();
    platform::Os::RequestQuit();
}

void UIGame::OnHideGuide() {
    if (guideObject) guideObject->SetActive(false);
    PlayerManager::isShowGuide(false);
}

// A null weapon opens the list without a preselection. The callback is replaced even by an empty
// one, so opening the list from its button drops what an earlier caller left behind.
void UIGame::OnShowWeaponList(const WeaponData* weapon, std::function<void()> completed) {
    if (areaWeaponList) {
        areaWeaponList->object().SetActive(true);
        areaWeaponList->In();
        ShowListWeapon(weapon);
    }
    if (weaponListClose) weaponListClose->SetActive(true);
    showWeaponListCompleted = std::move(completed);
}

void UIGame::OnHideWeaponList() {
    const platform::SceneManager* scenes = platform::SceneManager::Current();
    if (scenes && scenes->activeScene() == kStartScene && pageMenu) pageMenu->In();
    if (areaWeaponList) areaWeaponList->Out();
    if (weaponListClose) weaponListClose->SetActive(false);
    // Kept after it runs: a later close runs it again.
    if (showWeaponListCompleted) {
        // Runs a copy, because the callback may open the list again and so replace the stored
        // function while it is still running.
        const std::function<void()> completed = showWeaponListCompleted;
        completed();
    }
}

void UIGame::OnSelectBonusboss() {
    if (!bonusBossDropdown) return;
    const int value = bonusBossDropdown->Value();
    // Choosing the value already stored does nothing, which spares a needless reload of the home
    // scene.
    if (value == PlayerManager::bonusboss()) return;
    PlayerManager::bonusboss(value);
    PlayerManager::isLoadBonusBoss = false;
    OnBackHome();
}

void UIGame::OnSelectBloodType() {
    if (!bloodDropdown) return;
    const int value = bloodDropdown->Value();
    // Only 0 to 2 may be cast to the enum; an empty or unexpected selection leaves the current
    // type as it is.
    if (value < 0 || value > 2) return;
    DataManager::GlobalData().bloodType = static_cast<GlobalData::BloodType>(value);
}

void UIGame::OnSelectLevel() {
    if (!levelDropdown) return;
    // The stage is found by the name shown in the dropdown, so the entries filled in by
    // OnShowOptions must remain plain stage names.
    LevelManager::SetCurrentStage(levelDropdown->SelectedText(), false);
    OnBackHome();
}

// Covers the weapons bought with coins and those in the debris list; a weapon in neither list is
// left as it is.
void UIGame::OnUnlockAllWeapon() {
    for (const WeaponData* weapon : WeaponManager::coinWeapons()) WeaponManager::UnlockWeapon(*weapon);
    for (const WeaponData* weapon : WeaponManager::debrisWeapons()) WeaponManager::UnlockWeapon(*weapon);
}

}  // namespace gyre
