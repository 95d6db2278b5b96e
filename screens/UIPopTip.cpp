#include "screens/UIPopTip.h"

#include "audio/AudioCenter.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "screens/UIPopTipItem.h"
#include "screens/UiInstance.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIPopTip>("UIPopTip").Method("Clear", &UIPopTip::Clear);
}

void UIPopTip::Reflect(platform::FieldVisitor& v) {
    v.Field("addTime", addTime);
    v.Field("timeStep", timeStep);
    v.Field("stepInfos", stepInfos);
    v.Field("popTipItemPrefab", popTipItemPrefab);
}

void UIPopTip::Create() { rectTransform = Get<platform::ui::RectTransform>(); }

void UIPopTip::Add(PopTipType type, PopTipValue value) { infos.push(Info{type, std::move(value)}); }

void UIPopTip::AddPureText(std::string_view text) {
    PopTipValue value;
    value.text.emplace(text);
    Add(PopTipType::PureText, std::move(value));
}

void UIPopTip::Clear() {
    while (!activeItems.empty()) {
        if (UIPopTipItem* item = activeItems.pop().get()) world().Destroy(item->object());
    }
    infos.clear();
}

// One tip enters per `addTime` while requests wait; the timer rests while none does.
void UIPopTip::Update() {
    if (infos.empty() || stepInfos.size() < 2) return;
    addTimer += world().time().deltaTime();
    if (addTimer < addTime) return;
    addTimer = 0;
    Info info = infos.pop();
    UIPopTipItem* item = TakeItem();
    if (!item) return;
    if (const AudioData* sound = item->audioIn.get()) {
        if (AudioCenter* center = AudioCenter::Instance()) center->Play(sound);
    }
    item->Value(std::move(info.value));
    item->Type(info.type);
    item->Reset();
    item->isActive = true;
    activeItems.push(platform::Ref<UIPopTipItem>(item));
    AdvanceAll();
}

UIPopTipItem* UIPopTip::TakeItem() {
    while (!idleItems.empty()) {
        if (UIPopTipItem* item = idleItems.pop().get()) return item;
    }
    UIPopTipItem* made = InstantiateUi<UIPopTipItem>(world(), popTipItemPrefab, transform(), "UIPopTip", "UIPopTipItem");
    if (made) made->popTip = this;
    return made;
}

// Every tip on screen moves a slot on; the oldest, once it reaches the leaving slot, is retired
// and plays its last move there.
void UIPopTip::AdvanceAll() {
    for (std::size_t i = 0; i < activeItems.size(); ++i) {
        if (UIPopTipItem* item = activeItems[i].get()) item->Step();
    }
    while (!activeItems.empty() && !activeItems.front()) activeItems.pop();
    if (activeItems.empty()) return;
    UIPopTipItem* oldest = activeItems.front().get();
    if (oldest->step == LastStep()) {
        activeItems.pop();
        oldest->isActive = false;
        idleItems.push(platform::Ref<UIPopTipItem>(oldest));
    }
}

// The tip that timed out leaves, wherever it stands; with stay times that do not grow from slot
// to slot it is always the oldest.
void UIPopTip::Retire(UIPopTipItem& item) {
    const std::size_t count = activeItems.size();
    for (std::size_t i = 0; i < count; ++i) {
        platform::Ref<UIPopTipItem> entry = activeItems.pop();
        if (entry.get() == &item) continue;
        if (entry) activeItems.push(std::move(entry));
    }
    item.isActive = false;
    idleItems.push(platform::Ref<UIPopTipItem>(&item));
}

}  // namespace gyre
