#include "screens/UIEnemyCounter.h"

#include <cstdio>

#include "platform/content/ComponentRegistry.h"
#include "tween/TweenScale.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIEnemyCounter>("UIEnemyCounter");
}

void UIEnemyCounter::Reflect(platform::FieldVisitor& v) {
    v.Field("fillRed", fillRed);
    v.Field("text", text);
}

void UIEnemyCounter::Count(int value) {
    if (value < count) {
        if (TweenAlpha* flash = fillRed.get()) flash->ForceIn();
        if (platform::ui::Text* label = text.get()) {
            if (TweenScale* pop = label->Get<TweenScale>()) {
                pop->ForceSetState(false);
                pop->In();
            }
        }
    }
    count = value;
    if (platform::ui::Text* label = text.get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", value);
        label->Value(digits);
    }
}

}  // namespace gyre
