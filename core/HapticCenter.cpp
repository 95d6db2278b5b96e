/*
 * Creates the shared centre on first request and passes a haptic type to the platform only while
 * that component is enabled.
 */
#include "core/HapticCenter.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/KeptInstance.h"
#include "platform/haptics/Haptics.h"

namespace gyre {
namespace {

const auto registered = platform::ComponentType<HapticCenter>("HapticCenter");

// The function-local static is built on the first call, which avoids depending on initialisation
// order between source files.
platform::KeptInstance<HapticCenter>& TheInstance() {
    static platform::KeptInstance<HapticCenter> instance(HapticCenter::kTemplate, "HapticCenter");
    return instance;
}

}  // namespace

HapticCenter* HapticCenter::Instance() { return TheInstance().Get(); }

void HapticCenter::Trigger(platform::HapticType type) {
    if (!enabled()) return;
    platform::Haptics::Play(type);
}

}  // namespace gyre
