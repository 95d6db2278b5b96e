/*
 * Drives the weight of a post-processing volume through FloatTween, which reads the starting
 * weight with Read when a relative or multiplied value needs it and passes each result to Put.
 */
#include "tween/TweenPPVWeight.h"

#include <algorithm>

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenPPVWeight> type("TweenPPVWeight");
    TweenContractMethods<TweenPPVWeight>{type};
    TweenTimeValues<TweenPPVWeight>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenPPVWeight::TweenPPVWeight() : FloatTween(TweenStartUp::AtStartUnlessWritten) {
    valueIn = 1;
    valueOut = 0;
}

void TweenPPVWeight::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectFlags(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

// Searches again on each call until a volume is found, then keeps it.
platform::PostProcessVolume* TweenPPVWeight::Volume() const {
    if (!volume_) volume_ = Get<platform::PostProcessVolume>();
    return volume_.get();
}

bool TweenPPVWeight::Read(float& value) const {
    const platform::PostProcessVolume* volume = Volume();
    if (!volume) return false;
    value = volume->weight;
    return true;
}

// A blend weight means nothing outside 0…1; back and elastic eases overshoot.
void TweenPPVWeight::Put(float value) {
    // Clamping comes last, after any origin has been applied: 1.1 is stored as 1 and -0.1 as 0.
    if (platform::PostProcessVolume* volume = Volume()) volume->weight = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace gyre
