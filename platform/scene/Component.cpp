/*
 * Forwards a component's routines and timers to its world's scheduler, passing `this` as their
 * owner, and reports enable changes to the world.
 */
#include "platform/scene/Component.h"

#include "platform/scene/World.h"

namespace platform {

Component::~Component() = default;

void Component::enabled(bool value) {
    // Setting the same value again does not notify the world.
    if (enabled_ == value) return;
    enabled_ = value;
    world().EnableChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return world().scheduler().Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { world().scheduler().Stop(id); }

void Component::StopAllRoutines() { world().scheduler().StopAll(this); }

TimerId Component::After(float seconds, std::function<void()> call) {
    return world().scheduler().AddTimer(this, seconds, 0, std::move(call));
}

TimerId Component::Every(float period, std::function<void()> call) {
    // A zero or negative period becomes a tiny positive repeat, because After passes 0 for a
    // single call.
    return world().scheduler().AddTimer(this, period, period > 0 ? period : 1e-6, std::move(call));
}

void Component::CancelTimer(TimerId id) { world().scheduler().CancelTimer(id); }

}  // namespace platform
