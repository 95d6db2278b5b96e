#include "screens/UIGame.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIPage.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "widgets/UIButton.h"
#include "widgets/UISwitch.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIGame>("UIGame");
}  // namespace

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
    v.Field("damageMarker", damageMarker);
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
    v.Field("failedLevelTitle", failedLevelTitle);
}

void UIGame::Create() { instance = this; }

void UIGame::Start() {}

void UIGame::Update() {}

platform::Vec2 UIGame::WorldToCanvas(platform::Vec3 worldPos) const {
    const platform::Camera* camera = platform::Camera::main(world());
    if (!camera) return {0, 0};
    const platform::Vec3 viewport = camera->WorldToViewportPoint(worldPos);
    platform::Vec2 size{0, 0};
    if (const auto* rect = object().Get<platform::ui::RectTransform>()) size = rect->size();
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

}  // namespace gyre
