#include "screens/UILifeCounter.h"

#include <cstdio>

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILifeCounter>("UILifeCounter");
}

void UILifeCounter::Reflect(platform::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("icon", icon);
}

void UILifeCounter::Count(int value) {
    if (value < count) {
        if (TweenScale* pop = icon.get()) {
            pop->ForceSetState(false);
            pop->In();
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
