#include "widgets/UIHudItem.h"

#include <cstdio>

#include "audio/AudioCenter.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHudItem>("UIHudItem").Method("In", &UIHudItem::In);
}

void UIHudItem::Reflect(platform::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("audio", audio);
    v.Field("stepInfos", stepInfos);
}

void UIHudItem::Point(int value) {
    point = value;
    if (platform::ui::Text* label = text.get()) {
        char line[24];
        std::snprintf(line, sizeof line, "+ %d", value);
        label->Value(line);
    }
}

void UIHudItem::In() {
    if (const AudioData* sound = audio.get()) {
        if (AudioCenter* center = AudioCenter::Instance()) center->Play(sound);
    }
    // On the item or below it: the label may move inside the item while the item keeps its place.
    alpha_ = GetInChildren<TweenAlpha>(true);
    scale_ = GetInChildren<TweenScale>(true);
    position_ = GetInChildren<TweenPosition>(true);
    stepIndex_ = 0;
    playing_ = true;
    BeginStep();
}

// Step i animates from step i's values to step i+1's over step i's time, in real seconds; after
// the last move the item is done.
void UIHudItem::BeginStep() {
    if (stepIndex_ + 1 >= static_cast<int>(stepInfos.size())) {
        Finish();
        return;
    }
    const StepInfo& from = stepInfos[static_cast<std::size_t>(stepIndex_)];
    const StepInfo& to = stepInfos[static_cast<std::size_t>(stepIndex_) + 1];
    if (alpha_) {
        alpha_->valueOut = from.alpha;
        alpha_->valueIn = to.alpha;
        alpha_->timeIn = from.time;
        alpha_->easeIn = from.ease;
        alpha_->ForceIn();
    }
    if (position_) {
        position_->valueOut = {from.offset.x, from.offset.y, 0};
        position_->valueIn = {to.offset.x, to.offset.y, 0};
        position_->timeIn = from.time;
        position_->easeIn = from.ease;
        position_->ForceSetState(false);
        position_->In();
    }
    if (scale_) {
        scale_->valueOut = {from.scale, from.scale, from.scale};
        scale_->valueIn = {to.scale, to.scale, to.scale};
        scale_->timeIn = from.time;
        scale_->easeIn = from.ease;
        scale_->ForceSetState(false);
        scale_->In();
    }
    stepLeft_ = from.time;
}

void UIHudItem::Update() {
    if (!playing_) return;
    stepLeft_ -= world().time().unscaledDeltaTime();
    if (stepLeft_ > 0) return;
    ++stepIndex_;
    BeginStep();
}

// Put away rather than destroyed: the area hands it out again for the next points.
void UIHudItem::Finish() {
    playing_ = false;
    object().SetActive(false);
}

}  // namespace gyre
