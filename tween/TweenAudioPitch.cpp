/*
 * Gives FloatTween access to the pitch of an audio source: Read supplies the origin for relative
 * and multiplied values, and Put stores the finished result.
 */
#include "tween/TweenAudioPitch.h"

#include "tween/TweenRegistration.h"

namespace gyre {
namespace {
bool Register() {
    platform::ComponentType<TweenAudioPitch> type("TweenAudioPitch");
    TweenContractMethods<TweenAudioPitch>{type};
    TweenTimeValues<TweenAudioPitch>{};
    return true;
}
const bool registered = Register();
}  // namespace

TweenAudioPitch::TweenAudioPitch() : FloatTween(TweenStartUp::AtStartUnlessWritten) {
    valueIn = 2;
    valueOut = 1;
}

void TweenAudioPitch::Reflect(platform::FieldVisitor& v) {
    ReflectValuesAndTimes(v);
    ReflectFlags(v);
    ReflectEvents(v);
    ReflectExternalTimes(v);
}

// The lookup repeats while the ref is empty, so a source added after the first call is still
// found. The ref is mutable because the const Read comes through here too.
platform::AudioSource* TweenAudioPitch::Source() const {
    if (!source_) source_ = Get<platform::AudioSource>();
    return source_.get();
}

bool TweenAudioPitch::Read(float& value) const {
    const platform::AudioSource* source = Source();
    if (!source) return false;
    value = source->pitch();
    return true;
}

void TweenAudioPitch::Put(float value) {
    if (platform::AudioSource* source = Source()) source->pitch(value);
}

}  // namespace gyre
