#pragma once
// Plays a fight's HUD over a still scene for the showcase: slots with weapons (one selected, one
// reloading, one out of ammunition), counters that have just dropped, the player's bar, damaged
// targets with their bars, and hit markers, tips, points and the touch ring coming and going.
#include <vector>

#include "platform/content/Record.h"
#include "platform/scene/Component.h"
#include "progress/WeaponData.h"
#include "screens/UIEnemyCounter.h"
#include "screens/UILevelInfo.h"
#include "screens/UIMissionTarget.h"
#include "screens/UIPopTip.h"
#include "widgets/UIClickCircleArea.h"
#include "widgets/UIHealthBarArea.h"
#include "widgets/UIHitMarkerArea.h"
#include "widgets/UIHudArea.h"
#include "widgets/UIWeaponInfo.h"

namespace gyre::sandbox {

class HudShowcase : public platform::Component {
public:
    std::vector<platform::Ref<UIWeaponInfo>> slots;
    std::vector<platform::RecordRef<WeaponData>> weapons;
    platform::Ref<UIEnemyCounter> infantry;
    platform::Ref<UIEnemyCounter> vehicles;
    platform::Ref<UIHealthBar> playerHP;
    platform::Ref<UILevelInfo> levelInfo;
    platform::Ref<UIMissionTarget> mission;
    platform::Ref<UIHealthBarArea> healthBars;
    platform::Ref<UIHitMarkerArea> hitMarkers;
    platform::Ref<UIHudArea> points;
    platform::Ref<UIPopTip> popTip;
    platform::Ref<UIClickCircleArea> touch;
    std::vector<platform::Ref<platform::SceneObject>> targets;
    std::vector<float> damage;  // share of each target's hit points left

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<platform::Ref<UIHealthBar>> bars_;
    float clock_ = 0.25f;  // beats fall between whole seconds, so a still catches them mid-play
    int beat_ = 0;
};

}  // namespace gyre::sandbox
