#pragma once
// One pooled player of the audio centre: an audio source configured from a sound record with a
// fresh random draw per play, faded in and out, following a target, and handed back to the
// centre's idle queue when it has finished.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class AudioCenter;
class AudioData;

class AudioUnit : public platform::Component {
public:
    int id = -1;  // -1 while free
    const gyre::AudioData* audioData = nullptr;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::SceneObject> target;
    float volume = 1;      // the caller's factor
    float dataVolume = 1;  // the record's volume drawn for this play
    float fadeVolumeMultiplier = 1;
    float pitch = 1;       // the caller's factor
    float dataPitch = 1;   // the record's pitch drawn for this play
    float playingTimer = 0;
    float fadingOutTimer = 0;
    bool isFadingOut = false;
    float curDelay = 0;

    const gyre::AudioData* AudioData() const { return audioData; }
    // Configures the unit for the record: clip, volume and pitch draws, loop, spatial blend,
    // start position, output group.
    void AudioData(const gyre::AudioData* data);
    // The source's current volume; writing sets the caller's factor.
    float Volume() const;
    void Volume(float value);
    float Pitch() const { return pitch; }
    void Pitch(float value);
    platform::Vec3 Position() const;
    void Position(platform::Vec3 value);
    platform::SceneObject* Target() const { return target.get(); }
    void Target(platform::SceneObject* value) { target = platform::Ref<platform::SceneObject>(value); }
    // Whether the source plays (or waits out its delay); writing starts or stops the unit.
    bool IsPlaying() const;
    void IsPlaying(bool value);
    void Play() { IsPlaying(true); }
    void Stop() { IsPlaying(false); }
    // Hands the unit back to the centre (or destroys it when the centre does not recycle).
    void OnAudioFinishPlaying();

    // The centre that made it; set once at creation.
    void Owner(AudioCenter& center);
    // Whether it waits in the centre's idle queue.
    bool IsIdle() const { return idle_; }

protected:
    void Update() override;

private:
    platform::AudioSource* Source();
    float FadeIn() const;
    float FadeOut() const;
    void ApplyVolume();
    void Begin();
    void End();

    friend class AudioCenter;
    platform::Ref<AudioCenter> center_;
    float finishIn_ = -1;  // game seconds until a sound that does not loop is over; < 0: none due
    bool idle_ = false;
};

}  // namespace gyre
