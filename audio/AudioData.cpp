/*
 * Holds a sound's settings and draws fresh values from them for each play. Clip goes through
 * LoadClips, which fills a cache on the first draw, while Volume, Pitch and Delay draw from the
 * same shared random source.
 */
#include "audio/AudioData.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Random.h"

namespace gyre {
namespace {
const platform::RecordType<AudioData> registered("AudioData");
}

void AudioData::LoadClips() const {
    // Records are edited before they play, not after: the clip list is read once.
    if (clipsLoaded_ && loaded_.size() == clips.size()) return;
    loaded_.clear();
    for (const auto& ref : clips) {
        auto loaded = platform::AudioClip::Load(ref.name);
        if (!loaded) platform::Log::Error("sound \"" + name + "\": " + loaded.error().Message());
        // A clip that fails to load still takes a place, so that loaded_ stays in step with clips;
        // the failure is logged once per load, not per play.
        loaded_.push_back(loaded ? loaded.value() : nullptr);
    }
    clipsLoaded_ = true;
}

std::shared_ptr<const platform::AudioClip> AudioData::Clip() const {
    if (clips.empty()) return nullptr;
    LoadClips();
    const int pick = platform::Random::Shared().Range(0, static_cast<int>(clips.size()));
    return loaded_[static_cast<std::size_t>(pick)];
}

float AudioData::Volume() const {
    const float drawn = volume + platform::Random::Shared().Range(-volumeVariant, volumeVariant);
    // A volume of 0.9 with a variant of 0.2 draws from 0.7 to 1.1, and what exceeds 1 becomes 1.
    return std::clamp(drawn, 0.0f, 1.0f);
}

float AudioData::Pitch() const { return pitch + platform::Random::Shared().Range(-pitchVariant, pitchVariant); }

float AudioData::Delay() const { return platform::Random::Shared().Range(delay.min, delay.max); }

void AudioData::OnClipsChanged() {
    if (clips.empty()) return;
    const std::string& first = clips.front().name;
    // The cut is at the last blank whatever follows it, so "Rain Loop" becomes "Rain".
    const auto blank = first.rfind(' ');
    name = blank == std::string::npos ? first : first.substr(0, blank);
}

void AudioData::Reflect(platform::FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("id", id);
    v.Field("name", name);
    v.Field("volume", volume);
    v.Field("volumeVariant", volumeVariant);
    v.Field("pitch", pitch);
    v.Field("pitchVariant", pitchVariant);
    v.Field("mixerGroup", mixerGroup);
    v.Field("loop", loop);
    v.Field("randomStartPos", randomStartPos);
    v.Field("delay", delay);
    v.Field("fade", fade);
    v.Field("spatialBlend", spatialBlend);
}

}  // namespace gyre
