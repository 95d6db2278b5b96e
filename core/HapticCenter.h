#pragma once
// The process-wide gate for haptic feedback: made from "SYS Haptic Center" on first use and kept
// across scenes. A disabled centre ignores every trigger.
#include "platform/haptics/HapticType.h"
#include "platform/scene/Component.h"

namespace gyre {

class HapticCenter : public platform::Component {
public:
    static constexpr const char* kTemplate = "SYS Haptic Center";

    // nullptr (and an error in the log) when the template cannot be made.
    static HapticCenter* Instance();

    void Trigger(platform::HapticType type);
};

}  // namespace gyre
