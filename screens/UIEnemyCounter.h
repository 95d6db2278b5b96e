#pragma once
// A counter of soldiers or vehicles left; a drop flashes red and pops the number.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "tween/TweenAlpha.h"

namespace gyre {

class UIEnemyCounter : public platform::Component {
public:
    platform::Ref<TweenAlpha> fillRed;
    platform::Ref<platform::ui::Text> text;  // carries a TweenScale
    int count = 0;

    int Count() const { return count; }
    void Count(int value);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
