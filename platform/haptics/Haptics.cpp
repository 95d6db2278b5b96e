/*
 * Logs each haptic played and appends it to a process-wide record, which callers copy out or clear
 * under one mutex.
 */
#include "platform/haptics/Haptics.h"

#include "platform/log/Log.h"

#include <mutex>
#include <string>

namespace platform {
namespace {

struct HapticsState {
    std::mutex mutex;
    std::vector<HapticType> recorded;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::Play(HapticType type) {
    // Returning here skips both the log line and the record, so Recorded() never contains None.
    if (type == HapticType::None) return;
    Log::Info("haptic " + std::string(HapticTypeName(type)));
    HapticsState& state = State();
    std::lock_guard lock(state.mutex);
    state.recorded.push_back(type);
}

std::vector<HapticType> Haptics::Recorded() {
    HapticsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.recorded;
}

void Haptics::ClearRecorded() {
    HapticsState& state = State();
    std::lock_guard lock(state.mutex);
    state.recorded.clear();
}

}  // namespace platform
