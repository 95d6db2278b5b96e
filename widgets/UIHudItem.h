#pragma once
// A floating points label ("+ 25") that plays its list of animation steps in real time and is
// then put away for the next one.
#include <vector>

#include "audio/AudioData.h"
#include "platform/content/Record.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"
#include "tween/EaseNames.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"

namespace gyre {

class UIHudItem : public platform::Component {
public:
    struct StepInfo {
        float alpha = 1;
        float scale = 1;
        platform::Vec2 offset{0, 0};
        platform::Ease ease = platform::Ease::OutCubic;
        float time = 0.5f;
        void Reflect(platform::FieldVisitor& v) {
            v.Field("alpha", alpha);
            v.Field("scale", scale);
            v.Field("offset", offset);
            v.Field("ease", ease);
            v.Field("time", time);
        }
    };

    platform::Ref<platform::ui::Text> text;  // may be empty
    platform::RecordRef<AudioData> audio;
    std::vector<StepInfo> stepInfos;
    int point = 0;

    int Point() const { return point; }
    void Point(int value);
    // Plays the sound and the steps; the item is put away at their end.
    void In();
    // Whether the steps are playing (false once the item was put away).
    bool Playing() const { return playing_; }

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void BeginStep();
    void Finish();

    TweenAlpha* alpha_ = nullptr;
    TweenScale* scale_ = nullptr;
    TweenPosition* position_ = nullptr;
    int stepIndex_ = 0;
    float stepLeft_ = 0;
    bool playing_ = false;
};

}  // namespace gyre
