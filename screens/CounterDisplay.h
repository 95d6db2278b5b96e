#pragma once
// What the counters share: a number shown as decimal text, and a pop replayed from its start.
#include <cstdio>

#include "platform/ui/Text.h"
#include "tween/TweenScale.h"

namespace gyre {

inline void ShowCount(platform::ui::Text* label, int value) {
    if (!label) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    label->Value(digits);
}

// Jumps to the out scale and grows back in.
inline void ReplayPop(TweenScale* pop) {
    if (!pop) return;
    pop->ForceSetState(false);
    pop->In();
}

}  // namespace gyre
