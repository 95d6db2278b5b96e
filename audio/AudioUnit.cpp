#include "audio/AudioUnit.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioCenter.h"
#include "audio/AudioData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<AudioUnit>("AudioUnit")
                            .Method("Play", &AudioUnit::Play)
                            .Method("Stop", &AudioUnit::Stop);
}

void AudioUnit::Owner(AudioCenter& center) { center_ = platform::Ref<AudioCenter>(&center); }

platform::AudioSource* AudioUnit::Source() {
    if (!audioSource) audioSource = platform::Ref<platform::AudioSource>(Get<platform::AudioSource>());
    return audioSource.get();
}

float AudioUnit::FadeIn() const { return audioData ? audioData->FadeIn() : 0.0f; }
float AudioUnit::FadeOut() const { return audioData ? audioData->FadeOut() : 0.0f; }

void AudioUnit::AudioData(const gyre::AudioData* data) {
    audioData = data;
    platform::AudioSource* source = Source();
    if (!data || !source) return;
    dataVolume = data->Volume();
    dataPitch = data->Pitch();
    const auto clip = data->Clip();
    source->clip(clip);
    source->pitch(dataPitch * pitch);
    source->loop(data->loop);
    source->spatialBlend(data->spatialBlend);
    int start = 0;
    if (data->randomStartPos && clip) {
        start = static_cast<int>(std::floor(world().random().Value() * static_cast<float>(clip->samples())));
    }
    source->timeSamples(start);  // the last sample at most: a draw of exactly 1 still plays
    if (data->FadeIn() > 0) fadeVolumeMultiplier = 0;
    if (const AudioCenter* center = center_.get()) {
        if (const std::string* group = center->GroupFor(data->mixerGroup)) source->outputAudioMixerGroup(*group);
    }
}

float AudioUnit::Volume() const {
    const platform::AudioSource* source = audioSource.get();
    return source ? source->volume() : 0.0f;
}

void AudioUnit::Volume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioUnit::ApplyVolume() {
    if (platform::AudioSource* source = Source()) source->volume(dataVolume * fadeVolumeMultiplier * volume);
}

void AudioUnit::Pitch(float value) {
    pitch = value;
    if (platform::AudioSource* source = Source()) source->pitch(dataPitch * pitch);
}

platform::Vec3 AudioUnit::Position() const { return transform().position(); }
void AudioUnit::Position(platform::Vec3 value) { transform().position(value); }

bool AudioUnit::IsPlaying() const {
    const platform::AudioSource* source = audioSource.get();
    return source && source->isPlaying();
}

void AudioUnit::IsPlaying(bool value) {
    if (value) {
        Begin();
    } else {
        End();
    }
}

void AudioUnit::Begin() {
    platform::AudioSource* source = Source();
    if (!audioData) return;
    if (!source) {
        // Taken from the pool but unable to sound: back it goes, or every play would make a new unit.
        platform::Log::Error("AudioUnit: \"" + object().name() + "\" has no audio source to play");
        OnAudioFinishPlaying();
        return;
    }
    fadeVolumeMultiplier = FadeIn() > 0 ? 0.0f : 1.0f;
    playingTimer = 0;
    // A fade-out left over from the unit's last sound must not cut this one short.
    isFadingOut = false;
    fadingOutTimer = 0;
    Volume(volume);
    curDelay = audioData->Delay();
    idle_ = false;
    source->enabled(true);
    source->PlayDelayed(curDelay);
    if (!audioData->loop) {
        // The clip lasts its length divided by the pitch it plays at: twice as fast, half as long.
        const float length = source->clip() ? source->clip()->length() : 0.0f;
        const float speed = source->pitch();
        finishIn_ = curDelay + (speed > 0 ? length / speed : length);
    } else {
        finishIn_ = -1;
    }
    if (AudioCenter* center = center_.get()) transform().SetParent(center->Area(center->playingArea));
}

void AudioUnit::End() {
    platform::AudioSource* source = Source();
    // Only a sounding source has anything to fade; one that never started is done at once.
    if (FadeOut() > 0 && source && source->isPlaying()) {
        isFadingOut = true;
        fadingOutTimer = 0;
        return;
    }
    OnAudioFinishPlaying();
    if (source) source->Stop();
}

void AudioUnit::Update() {
    platform::AudioSource* source = Source();
    if (!source) return;
    const float dt = world().time().deltaTime();
    const bool playing = source->isPlaying();
    if (playing) {
        playingTimer += dt;
        if (const platform::SceneObject* followed = target.get()) Position(followed->transform().position());
        const float f = FadeIn();
        if (f > 0 && playingTimer < f) {
            fadeVolumeMultiplier = playingTimer / f;
            ApplyVolume();
        }
    }
    const float g = FadeOut();
    if (g > 0 && audioData && !audioData->loop && source->clip() && g >= source->clip()->length() - source->time()) {
        isFadingOut = true;
    }
    if (isFadingOut && !playing && !idle_) {
        // The source stopped before the fade-out was over (or never sounded): nothing left to fade.
        isFadingOut = false;
        fadingOutTimer = 0;
        OnAudioFinishPlaying();
        return;
    }
    if (playing && isFadingOut) {
        fadingOutTimer += dt;
        fadeVolumeMultiplier = std::max(0.0f, (g - fadingOutTimer) / g);
        ApplyVolume();
        if (fadingOutTimer >= g) {
            isFadingOut = false;
            fadingOutTimer = 0;
            OnAudioFinishPlaying();
            source->Stop();
            return;
        }
    }
    if (finishIn_ >= 0) {
        finishIn_ -= dt;
        if (finishIn_ <= 0) OnAudioFinishPlaying();
    }
}

void AudioUnit::OnAudioFinishPlaying() {
    finishIn_ = -1;
    // Finishing twice (a late Stop from a caller that kept the unit) must not queue it twice.
    if (idle_) return;
    id = -1;
    target = {};
    AudioCenter* center = center_.get();
    if (!center || !center->enableRecycle) {
        world().Destroy(object());
        return;
    }
    if (platform::AudioSource* source = Source()) source->enabled(false);
    center->Recycle(*this);
}

}  // namespace gyre
