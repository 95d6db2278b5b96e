/*
 * Compares each new count with the stored one before storing and showing it.
 */
#include "screens/UILifeCounter.h"

#include "platform/content/ComponentRegistry.h"
#include "screens/CounterDisplay.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILifeCounter>("UILifeCounter");
}

void UILifeCounter::Reflect(platform::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("icon", icon);
}

void UILifeCounter::Count(int value) {
    // Must run before count is overwritten: 3 to 2 pops, 2 to 3 does not.
    if (value < count) ReplayPop(icon.get());
    count = value;
    ShowCount(text.get(), value);
}

}  // namespace gyre
