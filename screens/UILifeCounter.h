#pragma once
// A counter of lives; a drop pops the life icon.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "tween/TweenScale.h"

namespace gyre {

class UILifeCounter : public platform::Component {
public:
    platform::Ref<platform::ui::Text> text;
    platform::Ref<TweenScale> icon;
    int count = 0;

    int Count() const { return count; }
    void Count(int value);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
