#pragma once
// One sound of the game: its alternative clips and how to play them (volume and pitch with a
// random spread, output group, loop, random start, delay, fades, how positional it is).
#include <memory>
#include <string>
#include <vector>

#include "audio/MixerGroup.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"

namespace gyre {

class AudioData : public platform::Record {
public:
    std::vector<platform::AssetRef<platform::AudioClip>> clips;  // alternatives; never empty
    int id = 0;
    std::string name;  // what the catalogue and callers know it by
    float volume = 1;
    float volumeVariant = 0;
    float pitch = 1;
    float pitchVariant = 0;
    MixerGroup mixerGroup = MixerGroup::SoundFX;
    bool loop = false;
    bool randomStartPos = false;
    platform::Range delay;  // seconds
    platform::Vec2 fade{0, 0};  // fade-in and fade-out seconds; 0 is no fade
    float spatialBlend = 1;

    // One of the clips, uniformly at random; nullptr when the list is empty or the clip cannot
    // be decoded (the log says why).
    std::shared_ptr<const platform::AudioClip> Clip() const;
    // A fresh draw of the volume, clamped to 0…1; of the pitch (not clamped); of the delay.
    float Volume() const;
    float Pitch() const;
    float Delay() const;
    float FadeIn() const { return fade.x; }
    float FadeOut() const { return fade.y; }

    // Authoring: after the clip list was edited the record takes the first clip's name without
    // its variant number ("Gun Shot 2" names the record "Gun Shot"); a name without a blank is
    // taken whole.
    void OnClipsChanged();

    // Decodes (or finds decoded) every clip once; later draws take them from the record.
    void LoadClips() const;

    void Reflect(platform::FieldVisitor& v) override;

private:
    mutable std::vector<std::shared_ptr<const platform::AudioClip>> loaded_;  // by place in `clips`
    mutable bool clipsLoaded_ = false;
};

}  // namespace gyre
