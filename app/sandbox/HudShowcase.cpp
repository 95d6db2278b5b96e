/*
 * Sets up a staged HUD once in Start, then keeps it moving from Update. Start fills the slots,
 * counters and bars with fixed values and stores the bars it makes in bars_. Update gathers time
 * in clock_ and, on each beat, uses beat_ to choose the target hit, the points and the ring's
 * place. Widgets are reached through references that may be unset, and an unset one just leaves
 * its part out.
 */
#include "app/sandbox/HudShowcase.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "progress/TextUtils.h"

namespace gyre::sandbox {
namespace {
const auto registered = platform::ComponentType<HudShowcase>("HudShowcase");

const char* const kTips[] = {"enemy_killed", "vehicle_destroyed", "enemy_killed", "missile_destroyed", "crate_destroyed"};
}  // namespace

void HudShowcase::Reflect(platform::FieldVisitor& v) {
    v.Field("slots", slots);
    v.Field("weapons", weapons);
    v.Field("infantry", infantry);
    v.Field("vehicles", vehicles);
    v.Field("playerHP", playerHP);
    v.Field("levelInfo", levelInfo);
    v.Field("mission", mission);
    v.Field("healthBars", healthBars);
    v.Field("hitMarkers", hitMarkers);
    v.Field("points", points);
    v.Field("popTip", popTip);
    v.Field("touch", touch);
    v.Field("targets", targets);
    v.Field("damage", damage);
}

void HudShowcase::Start() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        UIWeaponInfo* slot = slots[i].get();
        if (!slot) continue;
        // Slots and weapons pair by index; a slot past the end of weapons is given nullptr.
        slot->Weapon(i < weapons.size() ? weapons[i].get() : nullptr);
        slot->Selected(i == 0);
    }
    if (slots.size() > 1 && slots[1]) slots[1]->ReloadPercent(0.4f);
    if (slots.size() > 2 && slots[2]) slots[2]->IsAmmoOut(true);
    if (UIEnemyCounter* c = infantry.get()) {
        // Two calls, so that the counter has a drop from 13 to 12 to show.
        c->Count(13);
        c->Count(12);
    }
    if (UIEnemyCounter* c = vehicles.get()) {
        c->Count(5);
        c->Count(4);
    }
    if (UIHealthBar* hp = playerHP.get()) hp->Value(0.62f);
    if (UILevelInfo* banner = levelInfo.get()) banner->Show(TextUtils::Loc("showcase_level_name"), "2 - 3");
    if (UIMissionTarget* line = mission.get()) line->CurAmount(1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        platform::SceneObject* target = targets[i].get();
        UIHealthBarArea* area = healthBars.get();
        if (!target || !area) continue;
        UIHealthBar* bar = area->AddHealthBar(target->transform(), {0, 3.2f, 0});
        if (!bar) continue;
        bar->Value(1);
        bar->Width(200);
        bar->IsShowed(true);
        // damage pairs with targets by index and falls back to one half: two targets with damage
        // {0.8} get 0.8 and 0.5.
        bar->Value(i < damage.size() ? damage[i] : 0.5f);
        bars_.emplace_back(bar);
    }
    if (UIPopTip* tips = popTip.get()) {
        for (const char* term : kTips) tips->AddPureText(TextUtils::Loc(term));
    }
}

// Every half second something happens, as in a fight: a hit, points, a touch; bars are kept up.
void HudShowcase::Update() {
    clock_ += world().time().deltaTime();
    if (clock_ < 0.5f) return;
    // The clock starts at 0.25, so beats fall near 0.25, 0.75 and 1.25 seconds. Going back to 0
    // drops any overshoot, so a long frame gives one beat, not several.
    clock_ = 0;
    ++beat_;
    if (!targets.empty()) {
        // beat_ is already 1 on the first beat, so three targets are hit in the order 1, 2, 0.
        if (platform::SceneObject* hit = targets[static_cast<std::size_t>(beat_) % targets.size()].get()) {
            if (UIHitMarkerArea* markers = hitMarkers.get()) markers->Add(hit->transform().position() + platform::Vec3{0, 1.2f, 0});
        }
    }
    for (auto& bar : bars_) {
        if (bar) bar->IsShowed(true);
    }
    if (UIHudArea* area = points.get(); area && beat_ % 2 == 1) {
        area->Add(25, {-6, 2}, UIHudArea::Type::AddPoint);
    }
    if (UIClickCircleArea* area = touch.get(); area && area->clickCircle) {
        UIClickCircle& ring = *area->clickCircle.get();
        if (auto* rect = ring.Get<platform::ui::RectTransform>()) {
            // Beats 1 to 5 put x at -220, -180, -140, -100 and -260, then the row repeats.
            rect->anchoredPosition = {-260.0f + 40.0f * static_cast<float>(beat_ % 5), -40.0f};
        }
        ring.Show();
    }
}

}  // namespace gyre::sandbox
