/*
 * Keeps a component's sound settings in step with the mixer voice that plays them. Begin turns the
 * settings into a VoiceStart and keeps the id it gets; after that the setters for gains, pitch,
 * group and loop pass changes on to that voice. Sync refreshes positional gains and drops the id
 * once the voice has ended. The settings outlive any voice, so a change made while nothing plays
 * waits for the next Begin.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
const auto registered = ComponentType<AudioSource>("AudioSource")
                            .Method("Play", &AudioSource::Play)
                            .Method("PlayDelayed", &AudioSource::PlayDelayed)
                            .Method("Stop", &AudioSource::Stop)
                            .Method("Pause", &AudioSource::Pause)
                            .Method("UnPause", &AudioSource::UnPause);
}

// Tests system_ rather than calling system(), which would register a source that is being
// destroyed.
AudioSource::~AudioSource() {
    if (system_) {
        system_->mixer().Stop(voice_);
        system_->Remove(*this);
    }
}

// The visitor gets the members themselves, so values it writes bypass the setters' limits until
// Create applies them.
void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clipRef_);
    v.Field("outputAudioMixerGroup", group_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("loop", loop_);
    v.Field("mute", mute_);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("panStereo", panStereo_);
    v.Field("spatialBlend", spatialBlend_);
    v.Field("minDistance", minDistance_);
    v.Field("maxDistance", maxDistance_);
    v.Field("rolloffMode", rolloff_);
}

// Looks the system up and registers the source on first use, then returns the kept pointer. Const
// methods cannot call it, so they test system_ instead.
AudioSystem& AudioSource::system() {
    if (!system_) {
        system_ = &AudioSystem::Of(world());
        system_->Add(*this);
    }
    return *system_;
}

void AudioSource::Create() {
    // Content values pass through the setters' limits.
    volume(volume_);
    pitch(pitch_);
    panStereo(panStereo_);
    spatialBlend(spatialBlend_);
    minDistance(minDistance_);
    maxDistance(maxDistance_);
    // A clip already set from code wins over the content's. A failed load is logged and leaves the
    // source without a clip.
    if (!clipRef_.empty() && !clip_) {
        auto loaded = AudioClip::Load(clipRef_.name);
        if (loaded) {
            clip_ = loaded.value();
        } else {
            Log::Error(loaded.error().Message());
        }
    }
    // Called for its side effect: the source is registered even if it does not play yet.
    system();
}

void AudioSource::OnActivate() {
    // Testing the clip here spares a source without one the warning in Begin.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::clip(std::shared_ptr<const AudioClip> value) {
    // Setting the same clip again must not cut it off. For a new one, Stop also clears
    // startFrame_, so a position chosen for the old clip does not carry over.
    if (value == clip_) return;
    Stop();
    clip_ = std::move(value);
}

void AudioSource::outputAudioMixerGroup(std::string name) {
    if (name == group_) return;
    group_ = std::move(name);
    // Forces a new lookup by name, made at once for a live voice and otherwise at the next Begin.
    groupIndex_ = -2;
    if (voice_.valid()) system().mixer().Group(voice_, GroupIndex());
}

int AudioSource::GroupIndex() {
    if (groupIndex_ == -2) {
        const AudioMixer& mixer = system().mixer();
        groupIndex_ = group_.empty() ? 0 : mixer.FindGroup(group_);
        if (groupIndex_ < 0) {
            Log::Error("audio source \"" + object().name() + "\": the mixer has no group \"" + group_ +
                       "\"; it plays into \"" + mixer.GroupName(0) + "\"");
            // Keeping the root's index for an unknown name is what stops the error from being
            // logged at each Play.
            groupIndex_ = 0;
        }
    }
    return groupIndex_;
}

void AudioSource::loop(bool value) {
    loop_ = value;
    if (voice_.valid()) system().mixer().Loop(voice_, value);
}

void AudioSource::mute(bool value) {
    mute_ = value;
    PushGains();
}

void AudioSource::volume(float value) {
    // NaN is tested for first because std::clamp gives no guarantee for it, and it would otherwise
    // reach the mixer. The float setters below do the same, each with its own fallback.
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::pitch(float value) {
    pitch_ = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, AudioMixer::kMaxPitch);
    if (voice_.valid()) system().mixer().Pitch(voice_, pitch_);
}

void AudioSource::panStereo(float value) {
    panStereo_ = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    PushGains();
}

void AudioSource::spatialBlend(float value) {
    spatialBlend_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::minDistance(float value) {
    minDistance_ = std::isnan(value) ? 1.0f : std::max(value, 0.0f);
    PushGains();
}

void AudioSource::maxDistance(float value) {
    maxDistance_ = std::isnan(value) ? 500.0f : std::max(value, 0.0f);
    PushGains();
}

void AudioSource::rolloffMode(AudioRolloffMode value) {
    rolloff_ = value;
    PushGains();
}

StereoGains AudioSource::Gains() {
    // Muting only zeroes the gains: the voice keeps moving through its clip and is heard again
    // further on, not where it was muted.
    if (mute_) return StereoGains{0, 0};
    SpatialPlacement placement;
    if (spatialBlend_ > 0) placement = system().PlacementOf(transform().position());
    placement.minDistance = minDistance_;
    placement.maxDistance = maxDistance_;
    placement.rolloff = rolloff_;
    return StereoGains::Of(volume_, panStereo_, spatialBlend_, placement);
}

void AudioSource::PushGains() {
    if (!voice_.valid()) return;
    const StereoGains gains = Gains();
    system().mixer().Gains(voice_, gains.left, gains.right);
}

void AudioSource::Begin(std::int64_t delayFrames) {
    if (!clip_) {
        Log::Warning("audio source \"" + object().name() + "\" has no clip to play");
        return;
    }
    AudioMixer& mixer = system().mixer();
    // A source has one voice at most, so the old one ends before the new one starts. If the mixer
    // has none to give, voice_ becomes invalid and the source counts as not playing.
    mixer.Stop(voice_);
    VoiceStart start;
    start.clip = clip_;
    start.group = GroupIndex();
    start.startFrame = startFrame_;
    start.delayFrames = delayFrames;
    start.loop = loop_;
    start.pitch = pitch_;
    const StereoGains gains = Gains();
    start.left = gains.left;
    start.right = gains.right;
    voice_ = mixer.Play(start);
    // A chosen start position serves one start only; the next Play begins at frame 0.
    startFrame_ = 0;
}

void AudioSource::Play() {
    // Only a paused voice is resumed. Play on a sounding source restarts its clip.
    if (voice_.valid() && system().mixer().Status(voice_).paused) {
        UnPause();
        return;
    }
    Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
    // Worked out in double, since a float holds whole frames exactly only up to 2^24, about 350
    // seconds at 48 kHz. There 0.25 seconds gives 12000 frames; NaN and negative delays give none.
    const double delay = std::isnan(seconds) ? 0.0 : std::max(static_cast<double>(seconds), 0.0);
    Begin(std::llround(delay * AudioMixer::kRate));
}

void AudioSource::Stop() {
    if (voice_.valid()) system().mixer().Stop(voice_);
    voice_ = {};
    // Also forgets a position set earlier, so to start partway, set the time after Stop and before
    // Play.
    startFrame_ = 0;
}

void AudioSource::Pause() {
    if (voice_.valid()) system().mixer().Pause(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_.valid()) system().mixer().Pause(voice_, false);
}

bool AudioSource::isPlaying() const {
    if (!voice_.valid() || !system_) return false;
    const VoiceStatus status = system_->mixer().Status(voice_);
    return status.active && !status.paused;
}

float AudioSource::time() const {
    if (voice_.valid() && system_) {
        const VoiceStatus status = system_->mixer().Status(voice_);
        if (status.active) return static_cast<float>(status.position / AudioMixer::kRate);
    }
    // With no active voice this gives the position the next Play will use, which is 0 after a clip
    // has run out unless a new one was set.
    return static_cast<float>(startFrame_) / AudioMixer::kRate;
}

void AudioSource::time(float seconds) {
    timeSamples(static_cast<int>(std::floor(std::max(seconds, 0.0f) * AudioMixer::kRate)));
}

int AudioSource::timeSamples() const {
    if (voice_.valid() && system_) {
        const VoiceStatus status = system_->mixer().Status(voice_);
        if (status.active) return static_cast<int>(status.position);
    }
    return static_cast<int>(startFrame_);
}

void AudioSource::timeSamples(int samples) {
    // A clip of 1000 samples takes 0 to 999, so 5000 becomes 999. Without a clip every position
    // becomes 0, so set the clip before the time.
    const std::int64_t last = clip_ ? std::max<std::int64_t>(clip_->samples() - 1, 0) : 0;
    const std::int64_t frame = std::clamp<std::int64_t>(samples, 0, last);
    // A valid id is not enough: the voice may have ended since the last Sync, and then the
    // position has to be kept for the next Play.
    if (voice_.valid() && system().mixer().Status(voice_).active) {
        system().mixer().Seek(voice_, frame);
    } else {
        startFrame_ = frame;
    }
}

float AudioSource::playingTime() const {
    if (!voice_.valid() || !system_) return 0;
    return static_cast<float>(system_->mixer().Status(voice_).playedFrames) / AudioMixer::kRate;
}

void AudioSource::Sync() {
    if (!voice_.valid()) return;
    // A paused voice still counts as active, so pausing does not lose it here. Using system_
    // directly relies on a valid voice coming only from Begin, which has set it.
    if (!system_->mixer().Status(voice_).active) {
        voice_ = {};  // it has run out
        return;
    }
    // A positional source's gains depend on where it is, which no setter reports. Plain stereo
    // changes only through setters, and those push for themselves.
    if (spatialBlend_ > 0) PushGains();
}

}  // namespace platform
