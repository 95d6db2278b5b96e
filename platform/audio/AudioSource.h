#pragma once
// A sound emitter on a scene object: plays its clip at a volume and pitch, once or looping, as
// plain stereo or placed in the world (spatial blend), into one output group of the mixer.
//
//   {"type": "AudioSource", "clip": "audio:Gun Shot", "outputAudioMixerGroup": "SFX",
//    "playOnAwake": false, "volume": 0.8, "spatialBlend": 1}
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/StereoGains.h"
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void clip(std::shared_ptr<const AudioClip> value);
    // The output group by name; an unknown name plays into the mixer's root (and says so once).
    const std::string& outputAudioMixerGroup() const { return group_; }
    void outputAudioMixerGroup(std::string name);
    // Starts the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    bool loop() const { return loop_; }
    void loop(bool value);
    bool mute() const { return mute_; }
    void mute(bool value);
    float volume() const { return volume_; }
    void volume(float value);  // 0…1
    float pitch() const { return pitch_; }
    void pitch(float value);  // 0…AudioMixer::kMaxPitch; 2 plays an octave up at twice the speed
    float panStereo() const { return panStereo_; }
    void panStereo(float value);  // -1 left … 1 right
    float spatialBlend() const { return spatialBlend_; }
    void spatialBlend(float value);  // 0 plain stereo … 1 fully positional
    float minDistance() const { return minDistance_; }
    void minDistance(float value);
    float maxDistance() const { return maxDistance_; }
    void maxDistance(float value);
    AudioRolloffMode rolloffMode() const { return rolloff_; }
    void rolloffMode(AudioRolloffMode value);

    // Plays from the start (or from a time set while stopped); resumes a paused source.
    void Play();
    // Plays after `seconds` of silence, counted sample-exact by the mixer.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    // Playing, or waiting out its delay; false once stopped, paused or finished.
    bool isPlaying() const;
    // The position in the clip, in seconds and in samples; writing seeks (or sets where the next
    // Play starts).
    float time() const;
    void time(float seconds);
    int timeSamples() const;
    void timeSamples(int samples);
    // Seconds it has sounded since it was last started (its delay and pauses not counted).
    float playingTime() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem& system();
    void Begin(std::int64_t delayFrames);
    // Where the voice is heard from and how loud; the frame loop calls it for live voices.
    void Sync();
    StereoGains Gains();
    void PushGains();
    int GroupIndex();

    AssetRef<AudioClip> clipRef_;
    std::shared_ptr<const AudioClip> clip_;
    std::string group_;
    int groupIndex_ = -2;  // -2: not looked up yet
    bool playOnAwake_ = true;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    float panStereo_ = 0;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;

    AudioSystem* system_ = nullptr;
    VoiceId voice_;
    std::int64_t startFrame_ = 0;  // where the next Play begins
};

}  // namespace platform
