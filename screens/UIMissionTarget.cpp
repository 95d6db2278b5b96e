/*
 * Caps and stores each new amount, then rebuilds the whole label from the translated mission and
 * both numbers.
 */
#include "screens/UIMissionTarget.h"

#include <algorithm>
#include <cstdio>

#include "platform/content/ComponentRegistry.h"
#include "progress/TextUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIMissionTarget>("UIMissionTarget");
}

void UIMissionTarget::Reflect(platform::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("mission", mission);
    v.Field("maxAmount", maxAmount);
}

void UIMissionTarget::CurAmount(int value) {
    // Only the upper end is capped: with maxAmount 5, 7 becomes 5 but -1 stays. The amount is kept
    // even without a label.
    curAmount = std::min(value, maxAmount);
    platform::ui::Text* label = text.get();
    if (!label) return;
    char amounts[40];
    std::snprintf(amounts, sizeof amounts, " [%d/%d]", curAmount, maxAmount);
    label->Value(TextUtils::Loc(mission) + amounts);
}

}  // namespace gyre
