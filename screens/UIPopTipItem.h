#pragma once
// One tip of a pop-up tip queue: a text that its own alpha, scale and position tweens move from
// slot to slot of the queue.
#include "audio/AudioData.h"
#include "platform/content/Record.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "screens/UIPopTip.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"

namespace gyre {

class UIPopTipItem : public platform::Component {
public:
    platform::Ref<platform::ui::Text> text;
    platform::RecordRef<AudioData> audioIn;
    int step = 0;
    bool isActive = false;
    platform::Ref<UIPopTip> popTip;
    platform::Ref<TweenAlpha> tweenAlpha;
    platform::Ref<TweenScale> tweenScale;
    platform::Ref<TweenPosition> tweenPosition;
    float stayTimer = 0;

    // Writing either refreshes the text.
    const PopTipValue& Value() const { return value_; }
    void Value(PopTipValue value);
    PopTipType Type() const { return type_; }
    void Type(PopTipType type);

    // Jumps to the entry state: first slot's opacity and place, scale 0.
    void Reset();
    // Animates from the current slot to the next one.
    void Step();
    // Fades and shrinks away from the current slot.
    void Out();
    void UpdateContent();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;

private:
    PopTipValue value_;
    PopTipType type_ = PopTipType::None;
};

}  // namespace gyre
