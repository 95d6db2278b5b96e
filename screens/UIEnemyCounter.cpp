/*
 * Shows a remaining count and plays the flash and pop when the new value is lower than the last.
 */
#include "screens/UIEnemyCounter.h"

#include "platform/content/ComponentRegistry.h"
#include "screens/CounterDisplay.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIEnemyCounter>("UIEnemyCounter");
}

void UIEnemyCounter::Reflect(platform::FieldVisitor& v) {
    v.Field("fillRed", fillRed);
    v.Field("text", text);
}

void UIEnemyCounter::Count(int value) {
    // Compared before count is overwritten. Going from 5 to 4 animates; an equal or higher value,
    // such as the first total, only changes the text.
    if (value < count) {
        if (TweenAlpha* flash = fillRed.get()) flash->ForceIn();
        if (platform::ui::Text* label = text.get()) ReplayPop(label->Get<TweenScale>());
    }
    count = value;
    ShowCount(text.get(), value);
}

}  // namespace gyre
