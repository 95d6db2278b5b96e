/*
 * Fills and animates one tip of a queue whose slots are held in the queue's stepInfos. Value and
 * Type both feed UpdateContent, which writes the label. Reset puts the tip at the first slot, then
 * each Step call moves it one slot on, and Update counts how long it has rested there. When that
 * time passes the slot's stayTime, Update calls Out and hands the tip to the queue's Retire. The
 * index `step` is shared by them all, and without a queue or slots they do nothing.
 */
#include "screens/UIPopTipItem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIPopTipItem>("UIPopTipItem");

platform::Vec3 Uniform(float s) { return {s, s, s}; }
platform::Vec3 Flat(platform::Vec2 p) { return {p.x, p.y, 0}; }
}  // namespace

void UIPopTipItem::Reflect(platform::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("audioIn", audioIn);
}

void UIPopTipItem::Create() {
    // References that are already set are kept; only empty ones are looked up on the object or its
    // parents.
    if (!text) text = Get<platform::ui::Text>();
    if (!popTip) popTip = GetInParent<UIPopTip>();
    tweenAlpha = Get<TweenAlpha>();
    tweenScale = Get<TweenScale>();
    tweenPosition = Get<TweenPosition>();
}

void UIPopTipItem::Value(PopTipValue value) {
    // The value is stored even while the type is None, so the two setters may be called in either
    // order.
    value_ = std::move(value);
    UpdateContent();
}

void UIPopTipItem::Type(PopTipType type) {
    type_ = type;
    UpdateContent();
}

void UIPopTipItem::UpdateContent() {
    platform::ui::Text* label = text.get();
    if (!label) return;
    switch (type_) {
        case PopTipType::PureText:
            // A missing text clears the label rather than leaving the old words of a reused tip.
            label->Value(value_.text ? std::string_view(*value_.text) : std::string_view());
            break;
        case PopTipType::Level: {
            // The longest line takes 6 + 11 + 7 characters and the terminator, 25 bytes, so it is
            // not cut.
            char line[48];
            std::snprintf(line, sizeof line, "LEVEL %d STARTS", value_.level.value_or(0));
            label->Value(line);
            break;
        }
        case PopTipType::None:
            break;
    }
}

void UIPopTipItem::Reset() {
    const UIPopTip* queue = popTip.get();
    if (!queue || queue->stepInfos.empty()) return;
    const UIPopTip::StepInfo& entry = queue->stepInfos.front();
    // A recycled tip may still be fading: its old animations must not write over the entry state.
    if (TweenAlpha* a = tweenAlpha.get()) {
        a->tween.Kill();
        a->SetValue(entry.alpha);
    }
    if (TweenPosition* p = tweenPosition.get()) {
        p->tween.Kill();
        p->SetValue(Flat(entry.offset));
    }
    if (TweenScale* s = tweenScale.get()) {
        s->tween.Kill();
        s->SetValue(Uniform(0));
    }
    step = 0;
}

void UIPopTipItem::Step() {
    const UIPopTip* queue = popTip.get();
    // With three slots the moves are 0 to 1 and 1 to 2; at step 2 the call returns, as 3 >= 3.
    if (!queue || step + 1 >= static_cast<int>(queue->stepInfos.size())) return;
    const UIPopTip::StepInfo& from = queue->stepInfos[static_cast<std::size_t>(step)];
    const UIPopTip::StepInfo& to = queue->stepInfos[static_cast<std::size_t>(step) + 1];
    if (TweenAlpha* a = tweenAlpha.get()) {
        // ForceIn plays towards valueIn, so the slot being left goes into valueOut.
        a->valueOut = from.alpha;
        a->valueIn = to.alpha;
        a->timeIn = queue->timeStep;
        a->ForceIn();
    }
    if (TweenPosition* p = tweenPosition.get()) {
        p->valueOut = Flat(from.offset);
        p->valueIn = Flat(to.offset);
        p->timeIn = queue->timeStep;
        p->ForceIn();
    }
    if (TweenScale* s = tweenScale.get()) {
        s->valueOut = Uniform(from.scale);
        s->valueIn = Uniform(to.scale);
        s->timeIn = queue->timeStep;
        s->ForceIn();
    }
    ++step;
    stayTimer = 0;
}

void UIPopTipItem::Out() {
    const UIPopTip* queue = popTip.get();
    if (!queue || queue->stepInfos.size() < 2) return;
    const int last = queue->LastStep();
    // The clamp keeps the index inside the list whatever `step` holds.
    const UIPopTip::StepInfo& at = queue->stepInfos[static_cast<std::size_t>(std::clamp(step, 0, last))];
    if (TweenAlpha* a = tweenAlpha.get()) {
        a->valueIn = at.alpha;
        a->valueOut = 0;
        a->timeOut = queue->timeStep;
        a->ForceOut();
    }
    if (TweenScale* s = tweenScale.get()) {
        s->valueIn = Uniform(at.scale);
        // A tip resting at scale 0.8 shrinks to 0.4 while it fades; its position is not animated.
        s->valueOut = Uniform(at.scale * 0.5f);
        s->timeOut = queue->timeStep;
        s->ForceOut();
    }
    step = last - 1;
}

// A tip may rest at its slot only so long; then it fades and leaves the stack.
void UIPopTipItem::Update() {
    if (!isActive) return;
    UIPopTip* queue = popTip.get();
    if (!queue || queue->stepInfos.empty()) return;
    stayTimer += world().time().deltaTime();
    const int at = std::clamp(step, 0, queue->LastStep());
    if (stayTimer > queue->stepInfos[static_cast<std::size_t>(at)].stayTime) {
        // Out reads `step` for its start values, so it runs before the queue takes the tip.
        Out();
        queue->Retire(*this);
    }
}

}  // namespace gyre
