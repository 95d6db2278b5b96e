/*
 * Plays sounds through a pool of AudioUnit objects. Play takes a unit from GetIdleAudioUnit, gives
 * it the record, volume and place, and starts it; Recycle later puts it back in idleAudioUnits.
 * PlayQueued stores a request instead, and Update plays the stored ones at a set pace through the
 * same Play.
 */
#include "audio/AudioCenter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/KeptInstance.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {

const auto registered = platform::ComponentType<AudioCenter>("AudioCenter");

platform::KeptInstance<AudioCenter>& TheInstance() {
    static platform::KeptInstance<AudioCenter> instance(AudioCenter::kTemplate, "AudioCenter");
    return instance;
}

}  // namespace

AudioCenter* AudioCenter::Instance() { return TheInstance().Get(); }

void AudioCenter::Create() {
    TheInstance().Set(this);
    idleAudioUnits.clear();
    // Has to precede the volume calls, which store their value but skip the mixer while this
    // pointer is null.
    audioMixer = &platform::AudioSystem::Of(world()).mixer();
    // The mixer starts where the fields say.
    MusicVolume(musicVolume);
    SfxVolume(sfxVolume);
    EnvVolume(envVolume);
    for (const std::string* group : {&soundFxMixerGroup, &envMixerGroup}) {
        audioMixer->VoiceLimit(audioMixer->FindGroup(*group), kVoicesPerClip);
        audioMixer->GroupVoiceLimit(audioMixer->FindGroup(*group), kVoicesPerGroup);
    }
}

void AudioCenter::OnDestroy() {
    TheInstance().Forget(this);
}

float AudioCenter::Decibels(float volume) {
    // std::clamp passes NaN through, so it is turned into silence first. With kSilentDecibels at
    // -70, a volume of 0.5 gives -35.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return platform::AudioMixer::kSilentDecibels * (1.0f - v);
}

void AudioCenter::MusicVolume(float value) {
    // The field keeps the value as given and only the decibels are clamped, so 1.5 is stored as
    // 1.5 and sent as 0 dB.
    musicVolume = value;
    if (!audioMixer) return;
    audioMixer->SetFloat(kMusicVolume, Decibels(value));
    audioMixer->SetFloat(kOverlayMusicVolume, Decibels(value));
}

void AudioCenter::SfxVolume(float value) {
    sfxVolume = value;
    if (!audioMixer) return;
    audioMixer->SetFloat(kSoundFxVolume, Decibels(value));
    audioMixer->SetFloat(kUiVolume, Decibels(value));
}

void AudioCenter::EnvVolume(float value) {
    envVolume = value;
    if (audioMixer) audioMixer->SetFloat(kEnvVolume, Decibels(value));
}

AudioUnit* AudioCenter::Play(platform::Vec3 position, const AudioData* audioData, float volume) {
    if (!audioData) return nullptr;
    AudioUnit* unit = GetIdleAudioUnit();
    if (!unit) return nullptr;
    unit->AudioData(audioData);
    unit->Volume(volume);
    unit->Position(position);
    // Started last, so that the unit already has its record, volume and place. The returned unit
    // belongs to the pool and may play another sound later, so a caller must not rely on the
    // pointer past the end of this one.
    unit->IsPlaying(true);
    return unit;
}

AudioUnit* AudioCenter::Play(std::string_view name) {
    const AudioDataCategory* category = audioDataCategory.get();
    return category ? Play((*category)[name]) : nullptr;
}

void AudioCenter::PlayQueued(platform::Vec3 position, const AudioData* audioData, float volume) {
    // Tested before the push, so a maximum of 8 lets a ninth request in and drops the tenth. The
    // cast keeps the comparison signed, so a negative maximum drops every request.
    if (static_cast<long long>(playQueue.size()) > playQueueMaxLength) return;
    playQueue.push(PlayQueueInfo{platform::Vec2{position.x, position.y}, audioData, volume});
}

void AudioCenter::PlayQueued(platform::Vec2 position, std::string_view name, float volume) {
    const AudioDataCategory* category = audioDataCategory.get();
    const AudioData* data = category ? (*category)[name] : nullptr;
    // An unknown name is dropped here; the overload above would queue a null record, which takes a
    // turn and plays nothing.
    if (data) PlayQueued(platform::Vec3{position.x, position.y, 0}, data, volume);
}

AudioUnit* AudioCenter::GetAudioUnit(int id) const {
    for (const auto& unit : audioUnits) {
        if (unit && unit->id == id) return unit.get();
    }
    return nullptr;
}

AudioUnit* AudioCenter::GetIdleAudioUnit() {
    if (enableRecycle) {
        while (!idleAudioUnits.empty()) {
            // A unit destroyed with its scene object leaves an empty handle behind; skip it.
            if (AudioUnit* unit = idleAudioUnits.pop().get()) {
                unit->idle_ = false;  // out of the queue: finishing hands it back again
                return unit;
            }
        }
    }
    auto made = platform::Assets::Instantiate(world(), audioUnitPrefab.name, Area(idleArea));
    if (!made) {
        platform::Log::Error("AudioCenter: " + made.error().Message());
        return nullptr;
    }
    AudioUnit* unit = made.value()->Get<AudioUnit>();
    if (!unit) {
        platform::Log::Error("AudioCenter: template \"" + audioUnitPrefab.name + "\" has no AudioUnit");
        // The instance already exists at this point, so without this each failed call would leave
        // one in the scene.
        world().Destroy(*made.value());
        return nullptr;
    }
    unit->Owner(*this);
    audioUnits.emplace_back(unit);
    return unit;
}

const std::string* AudioCenter::GroupFor(MixerGroup group) const {
    switch (group) {
        case MixerGroup::SoundFX: return &soundFxMixerGroup;
        case MixerGroup::Music: return &bgmMixerGroup;
        case MixerGroup::UI: return &uiMixerGroup;
        case MixerGroup::Env: return &envMixerGroup;
        case MixerGroup::OverlayMusic: return &overlayBgmMixerGroup;
    }
    return nullptr;
}

void AudioCenter::Recycle(AudioUnit& unit) {
    // A unit must come back just once per play, as the push is unconditional: queued twice, it
    // would be handed to two sounds.
    unit.idle_ = true;
    idleAudioUnits.push(platform::Ref<AudioUnit>(&unit));
    unit.transform().SetParent(Area(idleArea));
}

platform::Transform* AudioCenter::Area(const platform::Ref<platform::SceneObject>& area) {
    platform::SceneObject* found = area.get();
    return found ? &found->transform() : &transform();
}

void AudioCenter::Update() {
    // The timer stands still while the queue is empty, and it is 0 after each play, so a request
    // into an empty queue waits a full gap too.
    if (playQueue.empty()) return;
    playQueueTimer += world().time().deltaTime();
    if (playQueueTimer < playQueueGap) return;
    // With a gap of 0.1, frames of 0.04 seconds play on the third, at 0.12. The excess is dropped,
    // so queued plays are at least a gap apart.
    playQueueTimer = 0;
    const PlayQueueInfo next = playQueue.pop();
    Play(platform::Vec3{next.pos.x, next.pos.y, 0}, next.audioData, next.volume);
}

void AudioCenter::Reflect(platform::FieldVisitor& v) {
    v.Field("audioDataCategory", audioDataCategory);
    v.Field("enableRecycle", enableRecycle);
    v.Field("playingArea", playingArea);
    v.Field("idleArea", idleArea);
    v.Field("soundFxMixerGroup", soundFxMixerGroup);
    v.Field("uiMixerGroup", uiMixerGroup);
    v.Field("bgmMixerGroup", bgmMixerGroup);
    v.Field("overlayBgmMixerGroup", overlayBgmMixerGroup);
    v.Field("envMixerGroup", envMixerGroup);
    v.Field("musicVolume", musicVolume);
    v.Field("sfxVolume", sfxVolume);
    v.Field("envVolume", envVolume);
    v.Field("audioUnitPrefab", audioUnitPrefab);
    v.Field("playQueueGap", playQueueGap);
    v.Field("playQueueMaxLength", playQueueMaxLength);
}

}  // namespace gyre
