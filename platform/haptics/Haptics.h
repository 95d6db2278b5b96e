#pragma once
// Haptic feedback. This machine has no vibration motor: each feedback is written to the log and
// kept in a record that tests read.
#include "platform/haptics/HapticType.h"

#include <vector>

namespace platform {

class Haptics {
public:
    // Plays feedback of `type` with the default options; None plays nothing.
    static void Play(HapticType type);

    static std::vector<HapticType> Recorded();
    static void ClearRecorded();
};

}  // namespace platform
