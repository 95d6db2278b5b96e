#pragma once
// Drives the volume of the audio source on its object.
#include "platform/audio/AudioSource.h"
#include "tween/FloatTween.h"

namespace gyre {

class TweenAudioVolume : public FloatTween {
public:
    TweenAudioVolume();
    void Reflect(platform::FieldVisitor& v) override;

protected:
    bool Read(float& value) const override;
    void Put(float value) override;

private:
    platform::AudioSource* Source() const;
    mutable platform::Ref<platform::AudioSource> source_;
};

}  // namespace gyre
