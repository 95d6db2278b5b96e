/*
 * Starts an endless routine that waits, counts a pulse in pulses and then raises onPulse, so a
 * handler finds its own pulse already counted.
 */
#include "app/sandbox/Pulse.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace gyre::sandbox {
namespace {
const auto registered = platform::ComponentType<Pulse>("Pulse");
}

void Pulse::Reflect(platform::FieldVisitor& v) {
    v.Field("interval", interval);
    v.Field("onPulse", onPulse);
}

void Pulse::Start() { StartRoutine(Beat()); }

platform::Routine Pulse::Beat() {
    for (;;) {
        // Read afresh each lap; zero or less waits 1 second.
        co_await platform::WaitSeconds(interval > 0 ? interval : 1);
        ++pulses;
        onPulse.Invoke();
    }
}

}  // namespace gyre::sandbox
