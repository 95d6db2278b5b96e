/*
 * Connects FloatTween to the volume of an audio source, with Read and Put both going through the
 * cached lookup in Source.
 */
#include "tween/TweenAudioVolume.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenAudioVolume> type("TweenAudioVolume");
    TweenContractMethods<TweenAudioVolume>{type};
    TweenTimeValues<TweenAudioVolume>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenAudioVolume::TweenAudioVolume() : FloatTween(TweenStartUp::AtStartUnlessWritten) {
    valueIn = 2;
    valueOut = 1;
}

void TweenAudioVolume::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectFlags(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

platform::AudioSource* TweenAudioVolume::Source() const {
    if (!source_) source_ = Get<platform::AudioSource>();
    return source_.get();
}

bool TweenAudioVolume::Read(float& value) const {
    const platform::AudioSource* source = Source();
    if (!source) return false;
    value = source->volume();
    return true;
}

// Relative or multiplied values have already been combined with the origin in FloatTween::Write,
// so this stores what it gets. With no source the value is dropped and the tween carries on.
void TweenAudioVolume::Put(float value) {
    if (platform::AudioSource* source = Source()) source->volume(value);
}

}  // namespace gyre
